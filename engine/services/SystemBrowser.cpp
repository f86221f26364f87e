#include "engine/services/SystemBrowser.h"

#include <SDL.h>

#if !SDL_VERSION_ATLEAST(2, 0, 14)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::services {

#ifdef __EMSCRIPTEN__

// In the browser: a new tab that cannot reach back into the game's page (noopener). A
// tab without a recent tap or click is blocked by the browser: reported like a failed
// opener. (With noopener window.open hands back nothing, so the activation tells.)
bool SystemBrowser::OpenUrl(const std::string& url, std::string& error) {
    const int opened = EM_ASM_INT(
        {
            var allowed = !navigator.userActivation || navigator.userActivation.isActive;
            window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
            return allowed ? 1 : 0;
        },
        url.c_str());
    if (opened) return true;
    error = "the browser did not open a new tab (pop-ups blocked?)";
    return false;
}

#elif SDL_VERSION_ATLEAST(2, 0, 14)

bool SystemBrowser::OpenUrl(const std::string& url, std::string& error) {
    // SDL_OpenURL needs no SDL_Init, so it also serves headless runs.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

#else

// SDL before 2.0.14 has no URL call: start the desktop's opener directly with an
// argument list, never through a shell.
bool SystemBrowser::OpenUrl(const std::string& url, std::string& error) {
#if defined(__APPLE__)
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
#endif
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser gets no terminal input from the game.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, opener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        error = std::string("cannot start ") + opener + ": " + std::strerror(failed);
        return false;
    }
    // Reap the opener when it exits so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

#endif

}  // namespace engine::services
