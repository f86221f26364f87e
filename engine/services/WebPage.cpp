#include "engine/services/WebPage.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/services/BoundedNumber.h"
#include "engine/services/Log.h"
#include "engine/services/SystemBrowser.h"

namespace engine::services {

namespace {
std::atomic<bool> g_enabled{true};
std::mutex g_openerMutex;
WebPage::Opener g_opener;

constexpr std::size_t kMaxUrlLength = 8192;
constexpr std::size_t kMaxHostLength = 253;   // characters, as DNS allows
constexpr std::size_t kMaxLabelLength = 63;   // characters between two dots

// `prefix` must be in lower case, because only the characters of `text` are lowered before the
// comparison.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Plain ranges instead of std::isalnum, whose answer depends on the locale and could let bytes
// above 127 through.
bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Why `host` is not a name of letters, digits, dots and hyphens, or empty when it is.
std::string HostProblem(const std::string& host) {
    if (host.empty()) return "address has no host";
    for (unsigned char c : host) {
        if (!IsAsciiAlnum(c) && c != '.' && c != '-') {
            return "the host must be letters, digits, dots and hyphens (an international name in its "
                   "ASCII form, xn--...)";
        }
    }
    if (host.size() > kMaxHostLength) return "the host is longer than " + std::to_string(kMaxHostLength) + " characters";
    // One final dot (a fully qualified name) is allowed; empty labels elsewhere are not.
    const std::string name = host.back() == '.' ? host.substr(0, host.size() - 1) : host;
    // Takes the labels one by one. "a..b" gives "a" and then an empty label, which is refused;
    // "example.com." has lost its final dot by now and passes; "." alone leaves one empty label
    // and fails.
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        const std::string label = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' || label.back() == '-') {
            return "the host \"" + host + "\" is not a valid name";
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return {};
}

// Why `port` (the text after the host's colon) is not a port number, or empty.
std::string PortProblem(const std::string& port) {
    // A sign falls outside the range; spaces and "+" are no number at all.
    std::string why;
    return BoundedNumber::ParseInteger(port, 1, 65535, why) ? std::string{}
                                                            : "the port must be a number from 1 to 65535";
}

// The path, query and fragment with everything not plainly safe percent-encoded. Kept
// as they are: letters, digits, "-._~", the separators "/?#:@&=+,", and existing
// "%XX" escapes. Encoded: the rest, among them the quote, dollar, parentheses,
// semicolon, asterisk and exclamation mark that a shell would act on, and a second "#".
std::string EncodeRest(const std::string& rest) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    bool inFragment = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        // A percent sign counts as an escape only with two hex digits after it. "%41" is kept,
        // while "%4" at the end becomes "%254", so encoding an already encoded address changes
        // nothing.
        const bool escape = c == '%' && i + 2 < rest.size() && IsHex(rest[i + 1]) && IsHex(rest[i + 2]);
        // strchr also matches a zero byte, as the terminator of the list, so control characters
        // must be gone before this runs; SafeUrl refuses them first.
        const bool plain = IsAsciiAlnum(c) || std::strchr("-._~/?:@&=+,", c) != nullptr ||
                           (c == '#' && !inFragment);
        if (c == '#') inFragment = true;
        if (plain || escape) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            // The high four bits and then the low four: a single quote, byte 0x27, becomes "%27".
            // A UTF-8 character of two bytes becomes two escapes.
            encoded.push_back(hex[c >> 4]);
            encoded.push_back(hex[c & 15]);
        }
    }
    return encoded;
}

// The address as it can be shown in a log line: control characters escaped.
std::string Printable(const std::string& url) {
    std::string shown;
    // A refused address can be of any length, so only its first 200 bytes reach the log.
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            shown.push_back(static_cast<char>(c));
        }
    }
    if (url.size() > 200) shown += "...";
    return shown;
}
}  // namespace

std::optional<std::string> WebPage::SafeUrl(const std::string& url, std::string* problem) {
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (url.empty()) return refuse("empty address");
    if (url.size() > kMaxUrlLength) return refuse("address longer than " + std::to_string(kMaxUrlLength) + " characters");
    std::string scheme;
    if (StartsWithNoCase(url, "https://")) {
        scheme = "https://";
    } else if (StartsWithNoCase(url, "http://")) {
        scheme = "http://";
    } else {
        return refuse("only http:// and https:// addresses are opened");
    }
    // The whole address is scanned before it is split, so the host, the port and the rest can all
    // rely on these characters being absent.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return refuse("address contains a control character");
        if (c == ' ') return refuse("address contains a space");
        // Browsers read a backslash as a slash, so it could move where the host ends.
        if (c == '\\') return refuse("address contains a backslash");
    }
    const std::size_t hostStart = scheme.size();
    // The authority ends at the first slash, question mark or hash. Without one, the end is the
    // address's size, and the rest taken from there is empty.
    const std::size_t authorityEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    const std::string authority = url.substr(hostStart, authorityEnd - hostStart);
    // The last "@" ends the user part, so the host is what follows it. An address with nothing
    // after it is reported as having no host, before the user name is looked at.
    const std::size_t at = authority.rfind('@');
    const std::string hostAndPort = at == std::string::npos ? authority : authority.substr(at + 1);
    if (hostAndPort.empty() || hostAndPort[0] == ':') return refuse("address has no host");
    if (at != std::string::npos) return refuse("address holds a user name or password");
    const std::size_t colon = hostAndPort.find(':');
    // Without a colon this takes the whole text, since npos as a length means up to the end.
    const std::string host = hostAndPort.substr(0, colon);
    if (const std::string why = HostProblem(host); !why.empty()) return refuse(why);
    std::string port;
    if (colon != std::string::npos) {
        port = hostAndPort.substr(colon + 1);
        if (const std::string why = PortProblem(port); !why.empty()) return refuse(why);
    }
    // Only the host is lowered; the path, query and fragment keep their case because servers may
    // tell cases apart.
    return scheme + Lower(host) + (port.empty() ? "" : ":" + port) + EncodeRest(url.substr(authorityEnd));
}

// Runs the same check as SafeUrl and drops the address, so the two cannot disagree.
std::optional<std::string> WebPage::CheckUrl(const std::string& url) {
    std::string problem;
    if (SafeUrl(url, &problem)) return std::nullopt;
    return problem;
}

void WebPage::SetBrowserEnabled(bool enabled) { g_enabled = enabled; }

bool WebPage::BrowserEnabled() {
    // Read on each call, and stronger than the switch: SetBrowserEnabled(true) cannot undo it.
    // Only the exact value "1" counts.
    const char* off = std::getenv("STUNTCAR_NO_BROWSER");
    if (off && std::strcmp(off, "1") == 0) return false;
    return g_enabled;
}

void WebPage::SetOpenerForTests(Opener opener) {
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(opener);
}

WebPage::Result WebPage::Open(const std::string& url) {
    std::string problem;
    const std::optional<std::string> safe = SafeUrl(url, &problem);
    if (!safe) {
        // The raw text goes through Printable because a line break in it could forge a log line.
        // The later messages use the checked form, which has no control characters.
        Log::Error("refused to open web page \"" + Printable(url) + "\": " + problem);
        return Result::Refused;
    }
    if (!BrowserEnabled()) {
        Log::Info("web page not opened (browser switched off): " + *safe);
        return Result::Suppressed;
    }
    // The opener is copied under the lock and called outside it, so a slow opener blocks nobody
    // and one that calls SetOpenerForTests does not deadlock.
    Opener opener;
    {
        std::lock_guard lock(g_openerMutex);
        opener = g_opener;
    }
    std::string error;
    const bool opened = opener ? opener(*safe, error) : SystemBrowser::OpenUrl(*safe, error);
    if (!opened) {
        Log::Error("cannot open web page " + *safe + ": " + error);
        return Result::Failed;
    }
    Log::Info("opened web page " + *safe);
    return Result::Opened;
}

}  // namespace engine::services
