#pragma once
// The game's window with its OpenGL 3.3 core context (OpenGL ES 3.0 on phones), made
// with SDL2. Windowed, fullscreen (desktop resolution) or resizable, high-DPI aware:
// the drawable size in pixels may exceed the window size in points. With `offscreen`
// it uses SDL's offscreen video driver (EGL, Mesa's software renderer when there is no
// GPU) so tests, benchmarks and frame recording run without a display.
//
// SDL types stay in the source; the input layer pumps SDL's events.

#include <memory>
#include <string>

#include "engine/math/Types.h"

namespace engine {

struct WindowOptions {
    std::string title = "Stunt Car";
    int width = 1280;   // window points
    int height = 720;   // window points
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;      // ignored offscreen
    bool offscreen = false;
};

class Window {
public:
    // nullptr and a message in `error` when no window or context can be made (with no
    // display the message suggests --headless).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vector2Int drawableSize() const;  // pixels
    Vector2Int windowSize() const;    // points
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetSize(int width, int height);
    void SetTitle(const std::string& title);
    // False when the driver refused; vsync() says whether frames now wait for the display.
    bool SetVsync(bool on);
    bool vsync() const { return _vsync; }
    // Asked for but refused: the frame loop paces itself instead.
    bool vsyncRefused() const { return _vsyncRequested && !_vsync; }
    bool offscreen() const { return _options.offscreen; }
    // SDL's name for the video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& videoDriver() const { return _driver; }
    bool isGLES() const { return _gles; }

    void MakeCurrent();
    void Swap();
    // An OpenGL function of the context, or nullptr.
    void* GetProcAddress(const char* name) const;
    // The SDL_Window* and its id, for the input layer.
    void* nativeHandle() const { return _window; }
    std::uint32_t windowId() const;

private:
    Window() = default;
    WindowOptions _options;
    std::string _driver;
    bool _gles = false;
    bool _vsync = false;
    bool _vsyncRequested = false;
    bool _ownsVideo = false;
    void* _window = nullptr;   // SDL_Window*
    void* _context = nullptr;  // SDL_GLContext
};

}  // namespace engine
