#pragma once
// Opens web pages in the system browser through the system's URL call (SystemBrowser),
// never through a shell. Only well-formed http:// and https:// addresses are opened:
// a host of letters, digits, dots and hyphens (an international name in its ASCII
// "xn--" form), an optional port, no user name or password, no backslash, space or
// control character. What is opened is the address's safe form: scheme and host in
// lower case, and every other character that is not plainly safe in an address (non-
// ASCII bytes, quotes, brackets, and the characters a shell treats specially, since the
// desktop's opener may be a shell script) percent-encoded.
// STUNTCAR_NO_BROWSER=1 in the environment, or SetBrowserEnabled(false), keeps the
// browser closed (tests, headless runs): the address is checked and logged only.

#include <functional>
#include <optional>
#include <string>

namespace engine::services {

class WebPage {
public:
    enum class Result {
        Opened,      // the system took the address
        Suppressed,  // a valid address, but opening browsers is switched off
        Refused,     // not an address we open
        Failed,      // the system could not open it
    };

    // Opens `url` in its safe form; a refusal or failure is logged as an error.
    static Result Open(const std::string& url);

    // The safe form of `url` (see above), or nothing when it is refused, with the reason
    // in `problem` when given. The one check of every address the game opens or takes
    // from a setting.
    static std::optional<std::string> SafeUrl(const std::string& url, std::string* problem = nullptr);
    // Why `url` would be refused, or nothing when it is acceptable.
    static std::optional<std::string> CheckUrl(const std::string& url);

    // Process-wide switch, on by default; the environment variable also turns it off.
    static void SetBrowserEnabled(bool enabled);
    static bool BrowserEnabled();

    // Test hook: what opens the safe address instead of SystemBrowser (empty: the system
    // again). Returns whether it opened; sets `error` when not.
    using Opener = std::function<bool(const std::string& url, std::string& error)>;
    static void SetOpenerForTests(Opener opener);
};

}  // namespace engine::services
