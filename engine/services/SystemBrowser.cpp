#include "engine/services/SystemBrowser.h"

#include <SDL.h>

namespace engine::services {

bool SystemBrowser::OpenUrl(const std::string& url, std::string& error) {
    // SDL_OpenURL needs no SDL_Init, so it also serves headless runs.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine::services
