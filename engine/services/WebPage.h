#pragma once
// Opens web pages in the system browser through the desktop's opener (xdg-open on Linux,
// open on macOS), started directly with an argument list, never through a shell. Only
// http:// and https:// addresses without control characters or spaces are opened.
// STUNTCAR_NO_BROWSER=1 in the environment, or SetBrowserEnabled(false), keeps the
// browser closed (tests, headless runs): the address is checked and logged only.

#include <optional>
#include <string>

namespace engine::services {

class WebPage {
public:
    enum class Result {
        Opened,      // the opener was started
        Suppressed,  // a valid address, but opening browsers is switched off
        Refused,     // not an address we open
        Failed,      // the opener could not be started
    };

    // Opens `url`; a refusal or failure is logged as an error.
    static Result Open(const std::string& url);

    // Why `url` would be refused, or nothing when it is acceptable.
    static std::optional<std::string> CheckUrl(const std::string& url);

    // Process-wide switch, on by default; the environment variable also turns it off.
    static void SetBrowserEnabled(bool enabled);
    static bool BrowserEnabled();
};

}  // namespace engine::services
