// stuntcar: the game. In a window by default; with --headless it runs without window or
// sound on the manual clock, for tests, bots and benchmarks; --record writes every frame
// to PNG files, also without a display. Exit status: 0 done, 1 a failure (no display, a
// recording that could not be written), 2 a bad command line, 3 done but nothing saved
// (the data folder could not be used).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/PointerBridge.h"
#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/core/GameManager.h"

namespace {

// Exit status when the run went well but its data folder could not be used.
constexpr int kExitNothingSaved = 3;

// Frames until the limit or until something asks to quit (the window closed). On the
// system clock without vsync the loop waits out the rest of a 1/60 s frame itself, so an
// idle game does not spin a core.
long long RunFrames(engine::Runtime& runtime, long long limit, bool pace) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(app::RunSetup::kFrameStep));
    auto next = Clock::now();
    long long frames = 0;
    while ((limit < 0 || frames < limit) && !engine::Application::isQuitRequested()) {
        runtime.Frame();
        ++frames;
        if (pace) {
            next = std::max(next + frame, Clock::now() - frame);
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

int Run(const app::Options& options) {
    const app::RunSetup setup = app::RunSetup::For(options);
    engine::Runtime runtime(engine::RuntimeOptions{
        .manualClock = setup.manualClock, .frameStep = app::RunSetup::kFrameStep, .seed = options.seed});
    app::SceneSelection::RegisterAll();
    std::string error;
    const int scene = app::SceneSelection::Resolve(runtime, options.scene, options.headless, error);
    if (scene < 0) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        return 2;
    }
    if (!setup.Install(runtime, error)) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        return 1;
    }
    const app::PointerBridge pointers(engine::InputSystem::Install(runtime));
    engine::RenderSystem* renderer = engine::RenderSystem::Current();
    engine::Window* window = renderer ? renderer->window() : nullptr;
    const bool pace = !setup.manualClock && window && !window->SetVsync(true);

    runtime.LoadSceneNow(scene);
    const long long frames = RunFrames(runtime, options.frames.value_or(-1), pace);

    if (options.headless) {
        GameManager* manager = GameManager::Instance();
        std::printf("frames: %lld\n", frames);
        std::printf("state: %s\n", manager ? GameManager::ToString(manager->GameState()) : "no game manager");
        std::printf("game time: %.3f s\n", static_cast<double>(engine::Time::time()));
    }
    if (!setup.recordDirectory.empty()) {
        const int recorded = renderer ? renderer->recordedFrames() : 0;
        std::printf("recorded: %d frames to %s\n", recorded, setup.recordDirectory.c_str());
        if (recorded < frames) {
            std::fprintf(stderr, "stuntcar: %lld frames could not be written to '%s' (see the log)\n",
                         frames - recorded, setup.recordDirectory.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stuntcar: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    engine::Application::SetPlatform(options.platform);
    engine::Application::SetDevelopmentBuild(options.development);
    engine::Application::SetPersistentDataPath(options.dataDir);
    const int status = Run(options);
    // The game played on without its data folder (said at start-up): tell a script that
    // nothing was saved.
    if (status == 0 && !engine::Application::isPersistentDataPathUsable()) return kExitNothingSaved;
    return status;
}
