#pragma once
// Hands a web address to the system's own URL call (SDL_OpenURL): the desktop's opener
// on Linux, the default browser on macOS and Windows, a browser intent on phones; with
// an SDL older than 2.0.14, the desktop's opener started directly. No shell is
// involved. WebPage checks and encodes the address before it comes here.

#include <string>

namespace engine::services {

class SystemBrowser {
public:
    // True when the system took the address; otherwise false with the reason in `error`.
    static bool OpenUrl(const std::string& url, std::string& error);
};

}  // namespace engine::services
