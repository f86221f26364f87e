/*
 * Brings up SDL video, opens one window with an OpenGL context and releases both again. Create
 * works in a fixed order: driver hint, video subsystem, driver check, context attributes, window,
 * context, swap interval. What it acquires is stored in the Window at once, so an early return
 * lets the destructor undo just the steps that succeeded. The remaining methods pass straight
 * through to SDL and keep no copy of size or fullscreen state; only the vsync outcome is
 * remembered.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// What the player can do instead of a window: both ways run without a display.
constexpr const char* kNoDisplayAdvice =
    "run with --headless (no pictures) or --record DIR (pictures rendered offscreen to DIR)";

// A null name counts as not headless, which also keeps strcmp from reading a null pointer.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

#ifndef __EMSCRIPTEN__
// True when no Wayland compositor can be reached: no WAYLAND_DISPLAY and no runtime
// folder where the default socket would be. SDL would still probe Wayland, and the
// Wayland library prints an "XDG_RUNTIME_DIR is invalid" line to the console on the way.
bool WaylandUnreachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // A display that is named counts as reachable without being tried; an empty value counts as
    // unset.
    if (display && *display) return false;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload does not throw: a folder that cannot be examined simply reads as
    // missing, so Wayland counts as unreachable.
    return !runtimeDir || !*runtimeDir || !std::filesystem::is_directory(runtimeDir, ec);
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Window> window(new Window());
    window->_options = options;
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(STUNTCAR_GLES)
    window->_gles = true;
#endif

    // SDL picks its driver when video first starts. If it is already running, a hint would change
    // nothing now, so both hints below are skipped.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (options.offscreen && !videoWasUp) {
        // Overrides SDL_VIDEODRIVER from the environment: offscreen was asked for.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
#ifdef __EMSCRIPTEN__
    const bool skipWayland = false;  // the browser's canvas is the only display
#else
    const bool skipWayland = !options.offscreen && !videoWasUp && WaylandUnreachable();
#endif
    if (skipWayland) {
        // Default priority: an SDL_VIDEODRIVER the player set still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError() +
                (options.offscreen ? "" : std::string(" (no display? ") + kNoDisplayAdvice + ")");
        // Hints are process-wide; one left behind would steer the driver choice of a later Create.
        if (options.offscreen || skipWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    if (skipWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Set only after a successful start. SDL counts these starts, so the destructor's single quit
    // leaves video running for other holders.
    window->_ownsVideo = true;
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    window->_driver = driver ? driver : "";
    // Happens when video was already up: with a window open on x11, an offscreen request starts no
    // new driver and ends here.
    if (options.offscreen && window->_driver != "offscreen") {
        error = "SDL video already runs with the '" + window->_driver + "' driver; cannot switch to offscreen";
        return nullptr;
    }
    if (!options.offscreen && IsHeadlessDriver(driver)) {
        // SDL falls back to a display-less driver when there is no X11 or Wayland display.
        error = "no display available (SDL chose the '" + window->_driver +
                "' video driver; DISPLAY and WAYLAND_DISPLAY are unset or unreachable): " + kNoDisplayAdvice;
        return nullptr;
    }

    // Attributes are global to SDL and outlive a window, so values from an earlier one are dropped
    // first. They must be set before the window is created, since its pixel format depends on
    // them.
    SDL_GL_ResetAttributes();
    if (window->_gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Marks which pixels show a silhouette-drawn renderer (see Renderer::silhouetteWhenHidden).
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options.width, options.height, flags);
    if (!sdlWindow) {
        // A display without stencil formats still plays; silhouettes then only lose their
        // masking (they may tint the renderer's own overlapping parts).
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // Any failure gets this second try, not just a missing stencil format; if it fails too,
        // the error reported is that of this attempt.
        sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
    }
    if (!sdlWindow) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    // Stored before the context is made, so the destructor closes the window if that fails.
    window->_window = sdlWindow;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = std::string("cannot create an OpenGL ") + (window->_gles ? "ES 3.0" : "3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    window->_context = context;
    SDL_GL_MakeCurrent(sdlWindow, context);
    // The swap interval belongs to the current context, hence after MakeCurrent. Offscreen passes
    // false, so vsyncRefused() stays false there.
    window->SetVsync(options.vsync && !options.offscreen);
    return window;
}

// Releases in reverse order of creation; the checks cover a Window that Create abandoned halfway.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    // On a display with two pixels per point, a 1280 x 720 window gives 2560 x 1440 here while
    // windowSize() still gives 1280 x 720.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
    return {w, h};
}

Vector2Int Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit too, so one test covers both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(_window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(static_cast<SDL_Window*>(_window), width, height); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(_window), title.c_str()); }

bool Window::SetVsync(bool on) {
    const bool done = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // On and accepted gives vsync() true; on and refused leaves it false with the request
    // remembered, which is what vsyncRefused() reports.
    _vsync = on && done;
    _vsyncRequested = on;
    return done;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void* Window::GetProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

std::uint32_t Window::windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(_window)); }

}  // namespace engine
