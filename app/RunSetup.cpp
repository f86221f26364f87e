#include "app/RunSetup.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

namespace app {

RunSetup RunSetup::For(const Options& options) {
    RunSetup setup;
    const bool recording = !options.recordDir.empty();
    const bool touring = !options.tourDir.empty();  // offscreen pictures, no player
    // A replay sets the clock to the readings it recorded, on the manual clock.
    setup.manualClock = options.headless || recording || touring || !options.replayFile.empty() || options.fixedStep;
    setup.render = options.headless && !recording && !touring ? engine::RenderBackendKind::Null
                                                              : engine::RenderBackendKind::OpenGL;
    setup.offscreen = recording || touring;
    setup.sdlInput = !options.headless && !touring;
    // A recording or a tour renders offscreen and plays to no one: no sound device is opened.
    setup.audioDevice = !options.headless && !recording && !touring;
    setup.recordDirectory = options.recordDir;
    setup.width = options.width;
    setup.height = options.height;
    return setup;
}

engine::RenderOptions RunSetup::renderOptions() const {
    engine::RenderOptions options;
    options.backend = render;
    options.window.title = "Stunt Car";
    options.window.width = width;
    options.window.height = height;
    options.window.resizable = true;
    options.window.highDpi = true;
    options.window.vsync = true;
    options.window.offscreen = offscreen;
    // Null rendering is the headless run: no picture is ever looked at.
    options.drawFrames = render != engine::RenderBackendKind::Null;
    // The recording starts in Install, after its folder was checked.
    return options;
}

bool RunSetup::Install(engine::Runtime& runtime, std::string& error) const {
    if (!recordDirectory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(recordDirectory, ec);
        if (ec || !std::filesystem::is_directory(recordDirectory, ec)) {
            error = "cannot create the recording folder '" + recordDirectory + "'" + (ec ? ": " + ec.message() : "");
            return false;
        }
    }
    // Rendering first: without a display nothing else is worth starting (no sound device
    // opened just to be closed). It also starts SDL's video, which SDL input reads.
    engine::RenderSystem* renderer = engine::RenderSystem::Install(runtime, renderOptions(), error);
    if (!renderer) return false;
    if (!recordDirectory.empty() && !renderer->StartRecording(recordDirectory, error)) return false;
    engine::InputSystem::Install(runtime, sdlInput ? engine::InputBackendKind::Sdl : engine::InputBackendKind::Null);
    if (audioDevice) {
        engine::AudioSystem::InstallWithDevice(runtime);
    } else {
        engine::AudioSystem::Install(runtime);
    }
    engine::ui::UISystem::Install(runtime);
    return true;
}

}  // namespace app
