// stuntcar: the game. In a window by default; with --headless it runs without window or
// sound on the manual clock, for tests, bots and benchmarks; --record writes every frame
// to PNG files, also without a display. Every session records its input (the last and
// the best run are kept next to the saves); --replay plays such a log back and
// --autoplay lets the bot play. Exit status: 0 done, 1 a failure (no display, a
// recording that could not be written), 2 a bad command line or an unplayable replay,
// 3 done but nothing saved (the data folder could not be used).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/PointerBridge.h"
#include "app/ReplayHeader.h"
#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/ScratchSpace.h"
#include "content/services/CaptureTour.h"
#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "engine/services/DataFolder.h"
#include "game/core/GameManager.h"
#include "game/services/AutoScreenshot.h"

namespace {

// Exit status when the run went well but its data folder could not be used.
constexpr int kExitNothingSaved = 3;

// Frames until the limit or until the session ends (a replay's end, enough runs, Ctrl+Q)
// or something asks to quit (the window closed). On the system clock (`pace`, the window) the loop
// waits out the rest of a frame of the player's frame-rate cap; the manual clock runs
// as fast as it can whatever the cap, so a headless run never depends on it.
long long RunFrames(engine::Runtime& runtime, app::Session& session, long long limit, const engine::Window* pace) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    long long frames = 0;
    while ((limit < 0 || frames < limit) && !engine::Application::isQuitRequested() && session.BeforeFrame()) {
        runtime.Frame();
        ++frames;
        if (!session.AfterFrame()) break;
        // Vertical sync asked for but refused waits out 1/60 s, so an idle game does not spin a core.
        int cap = engine::Application::targetFrameRate();
        if (pace && cap <= 0 && pace->vsyncRefused()) cap = 60;
        if (pace && cap > 0) {
            const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            next = std::max(next + frame, Clock::now() - frame);
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

// A replay plays in a data folder of its own, holding the saves as they were when it was
// recorded: the player's own saves are neither read nor touched.
class ReplayFolder {
public:
    bool Prepare(const app::ReplaySettings& settings, std::string& error) {
        _path = app::ScratchSpace::CreateReplayFolder(error);
        return !_path.empty() && app::ReplayHeader::WriteSaves(settings, _path, error);
    }
    ~ReplayFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

int Run(app::Options options) {
    // A replay brings its own seed, scene, platform and saves.
    std::optional<std::pair<engine::InputLog, app::ReplaySettings>> replay;
    app::ScratchSpace::RemoveStale();  // journals and replay folders of games killed before
    ReplayFolder replayFolder;
    std::string error;
    if (!options.replayFile.empty()) {
        replay = app::ReplayHeader::Load(options.replayFile, error);
        if (!replay || !replayFolder.Prepare(replay->second, error)) {
            std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
            return 2;
        }
        const app::ReplaySettings& recorded = replay->second;
        options.seed = recorded.seed;
        options.scene = recorded.scene;
        options.platform = recorded.platform;
        options.development = recorded.development;
        options.width = recorded.width;
        options.height = recorded.height;
        engine::Application::SetPlatform(recorded.platform);
        engine::Application::SetDevelopmentBuild(recorded.development);
        engine::Application::SetPersistentDataPath(replayFolder.path());
    }

    const app::RunSetup setup = app::RunSetup::For(options);
    const bool touring = !options.tourDir.empty();
    engine::Runtime runtime(engine::RuntimeOptions{
        .manualClock = setup.manualClock,
        .frameStep = touring ? app::RunSetup::kTourFrameStep : app::RunSetup::kFrameStep,
        .seed = options.seed});
    app::SceneSelection::RegisterAll();
    const int scene = app::SceneSelection::Resolve(runtime, options.scene, error);
    if (scene < 0) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        return 2;
    }
    if (!setup.Install(runtime, error)) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        return 1;
    }
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    const app::PointerBridge pointers(input);
    engine::RenderSystem* renderer = engine::RenderSystem::Current();
    engine::Window* window = renderer ? renderer->window() : nullptr;
    const engine::Window* pace = setup.manualClock ? nullptr : window;

    std::unique_ptr<app::Session> session;
    if (replay) {
        session = app::Session::Replay(runtime, input, std::move(replay->first), error);
    } else {
        const app::ReplaySettings settings{options.seed, runtime.registeredScenes()[static_cast<std::size_t>(scene)].name,
                                           options.platform, options.development, {}, options.width, options.height};
        session = app::Session::Record(runtime, input, settings, engine::Application::persistentDataPath());
    }
    if (!session) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        return 2;
    }
    if (options.autoplay) session->EnableAutopilot(options.seed);
    if (options.runs) session->StopAfterRuns(*options.runs);
    const bool report = options.headless || options.autoplay || replay;
    if (report) session->SetPrinter([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    runtime.LoadSceneNow(scene);
    engine::Ref<AutoScreenshot> tour = touring ? content::services::StartCaptureTour(options.tourDir) : nullptr;
    const long long frames = RunFrames(runtime, *session, options.frames.value_or(-1), pace);
    session->Finish();

    if (report && session->tracker().finishedCount() > 0) {
        std::printf("summary: %s\n", app::Summarize(session->tracker().all()).c_str());
    }
    if (touring) {
        const AutoScreenshot* done = tour.Get();
        const int written = done ? static_cast<int>(done->Written().size()) : 0;
        std::printf("tour: %d pictures to %s\n", written, options.tourDir.c_str());
        if (!done || !done->Finished() || done->Failures() > 0) {
            std::fprintf(stderr, "stuntcar: the capture tour did not write all its pictures (see the log)\n");
            return 1;
        }
    }
    if (options.headless) {
        GameManager* manager = GameManager::Instance();
        // The game's own frame count: a replay of a later run goes on from that run's start.
        std::printf("frames: %lld\n", runtime.time().frameCount);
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
    // The terminal shows warnings and errors; a development build shows everything.
    engine::services::Log::SetShowInfo(options.development);
    // A replay plays in a folder of its own (see Run).
    if (options.replayFile.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    const int status = Run(options);
    // The game played on without its data folder (said at start-up), or a save failed
    // (said when it did): tell a script that not everything was saved.
    if (status == 0 && !engine::services::DataFolder::EverythingSaved()) return kExitNothingSaved;
    return status;
}
