#include "engine/services/WebPage.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/services/Log.h"

extern char** environ;

namespace engine::services {

namespace {
std::atomic<bool> g_enabled{true};

constexpr std::size_t kMaxUrlLength = 8192;

#if defined(__APPLE__)
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The address as it can be shown in a log line: control characters escaped.
std::string Printable(const std::string& url) {
    std::string shown;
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

WebPage::Result Spawn(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser gets no terminal input from the game.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error(std::string("cannot start ") + kOpener + " for " + Printable(url) + ": " + std::strerror(error));
        return WebPage::Result::Failed;
    }
    // Reap the opener when it exits so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("opened web page " + Printable(url));
    return WebPage::Result::Opened;
}
}  // namespace

std::optional<std::string> WebPage::CheckUrl(const std::string& url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxUrlLength) return "address longer than " + std::to_string(kMaxUrlLength) + " characters";
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http:// and https:// addresses are opened";
    }
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "address contains a control character";
        if (c == ' ') return "address contains a space";
    }
    const std::size_t hostEnd = url.find_first_of("/?#", schemeLength);
    const std::string authority = url.substr(schemeLength, hostEnd == std::string::npos ? std::string::npos
                                                                                        : hostEnd - schemeLength);
    // Strip user information; what is left must name a host.
    const std::size_t at = authority.rfind('@');
    const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return "address has no host";
    return std::nullopt;
}

void WebPage::SetBrowserEnabled(bool enabled) { g_enabled = enabled; }

bool WebPage::BrowserEnabled() {
    const char* off = std::getenv("STUNTCAR_NO_BROWSER");
    if (off && std::strcmp(off, "1") == 0) return false;
    return g_enabled;
}

WebPage::Result WebPage::Open(const std::string& url) {
    if (const std::optional<std::string> problem = CheckUrl(url)) {
        Log::Error("refused to open web page \"" + Printable(url) + "\": " + *problem);
        return Result::Refused;
    }
    if (!BrowserEnabled()) {
        Log::Info("web page not opened (browser switched off): " + url);
        return Result::Suppressed;
    }
    return Spawn(url);
}

}  // namespace engine::services
