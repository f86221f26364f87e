#pragma once
// How the executable runs for its flags, and the subsystems that gives the runtime:
//   window (default)   system clock; OpenGL window 1280x720 (--size), resizable, high-DPI, vsync;
//                      SDL input; OpenAL sound (silent without a device); the UI.
//   --headless         manual clock; null rendering that builds no frames, null input,
//                      silent sound; the UI (its logic, not its quads).
//   --record DIR       manual clock (1/60 s a frame, so the pictures play back evenly);
//                      OpenGL offscreen, every frame written to DIR; silent sound
//                      (no device opened); with --headless null input, otherwise SDL's.
//   --tour DIR         manual clock; OpenGL offscreen; null input, silent sound.
//   --fixed-step       the manual clock with whatever else the other flags choose.
// Physics installs itself with the first physics component.

#include <string>

#include "app/CommandLine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
class Runtime;
}

namespace app {

struct RunSetup {
    bool manualClock = false;
    engine::RenderBackendKind render = engine::RenderBackendKind::OpenGL;
    bool offscreen = false;    // SDL's offscreen video driver instead of a window on a display
    bool sdlInput = true;      // keyboard, mouse, touch and controllers from SDL
    bool audioDevice = true;   // open an OpenAL device (silent when there is none)
    std::string recordDirectory;
    int width = 1280;          // the window's or the pictures' size, pixels
    int height = 720;

    static RunSetup For(const Options& options);

    // Seconds a frame advances the manual clock.
    static constexpr float kFrameStep = 1.0f / 60.0f;
    // The same for the capture tour, which only needs a picture a second.
    static constexpr float kTourFrameStep = 0.1f;

    // The render options of this setup.
    engine::RenderOptions renderOptions() const;
    // Creates the recording folder, then installs rendering, input, sound and the UI
    // into `runtime`. False and a message when the folder cannot be made or the
    // renderer cannot start (no display: the message suggests --headless).
    bool Install(engine::Runtime& runtime, std::string& error) const;
};

}  // namespace app
