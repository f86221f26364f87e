/*
 * Sets up one game from its options, runs it frame by frame and reports how it went. Start builds
 * the runtime, output, input and session in that order and loads the scene last; Step is then
 * called until it returns false, and Finish prints the results and gives the exit status. A replay
 * takes the same path, but its recorded settings replace the options before anything is built from
 * them. The session is asked before and after each frame whether the game goes on.
 */
#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/PointerBridge.h"
#include "app/ReplayHeader.h"
#include "app/SceneSelection.h"
#include "app/ScratchSpace.h"
#include "app/Session.h"
#include "content/services/CaptureTour.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/DataFolder.h"
#include "game/core/GameManager.h"
#include "game/services/AutoScreenshot.h"

namespace app {

// A replay plays in a data folder of its own, holding the saves as they were when it was
// recorded: the player's own saves are neither read nor touched.
class GameRun::ReplayFolder {
public:
    // On failure `error` says why, and the folder may already exist; the destructor still removes
    // it, since the path is kept first.
    bool Prepare(const ReplaySettings& settings, std::string& error) {
        _path = ScratchSpace::CreateReplayFolder(error);
        return !_path.empty() && ReplayHeader::WriteSaves(settings, _path, error);
    }
    ~ReplayFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Defined here, where ReplayFolder is a complete type: the unique_ptr that owns one cannot delete
// it from the header's forward declaration.
GameRun::~GameRun() = default;

// Returns null on failure, with the message on stderr and the exit code in `status`. On success
// `status` is left untouched, so it means something only when the result is null.
std::unique_ptr<GameRun> GameRun::Start(Options options, int& status) {
    std::unique_ptr<GameRun> run(new GameRun());
    auto failed = [&status](int code, const std::string& error) {
        std::fprintf(stderr, "stuntcar: %s\n", error.c_str());
        status = code;
        return nullptr;
    };
    // A replay brings its own seed, scene, platform and saves.
    std::optional<std::pair<engine::InputLog, ReplaySettings>> replay;
    ScratchSpace::RemoveStale();  // journals and replay folders of games killed before
    std::string error;
    if (!options.replayFile.empty()) {
        run->_replayFolder = std::make_unique<ReplayFolder>();
        replay = ReplayHeader::Load(options.replayFile, error);
        // Prepare runs only if the log was loaded, so `error` holds the message of whichever step
        // failed.
        if (!replay || !run->_replayFolder->Prepare(replay->second, error)) return failed(kExitBadInput, error);
        const ReplaySettings& recorded = replay->second;
        options.seed = recorded.seed;
        options.scene = recorded.scene;
        options.platform = recorded.platform;
        options.development = recorded.development;
        options.width = recorded.width;
        options.height = recorded.height;
        engine::Application::SetPlatform(recorded.platform);
        engine::Application::SetDevelopmentBuild(recorded.development);
        engine::Application::SetPersistentDataPath(run->_replayFolder->path());
    }

    // Copied only now, so that Step and Finish see a replay's recorded values and not those from
    // the command line.
    run->_options = options;
    run->_setup = RunSetup::For(options);
    const bool touring = !options.tourDir.empty();
    run->_runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{
        .manualClock = run->_setup.manualClock,
        .frameStep = touring ? RunSetup::kTourFrameStep : RunSetup::kFrameStep,
        .seed = options.seed});
    engine::Runtime& runtime = *run->_runtime;
    SceneSelection::RegisterAll();
    const int scene = SceneSelection::Resolve(runtime, options.scene, error);
    if (scene < 0) return failed(kExitBadInput, error);
    if (!run->_setup.Install(runtime, error)) return failed(kExitFailed, error);
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    run->_pointers = std::make_unique<PointerBridge>(input);
    // May be null, so each later use of the renderer or its window checks for that.
    run->_renderer = engine::RenderSystem::Current();
    engine::Window* window = run->_renderer ? run->_renderer->window() : nullptr;
    // Offscreen pictures and headless runs play as fast as they can, whatever the cap.
    run->_paceWindow = run->_setup.offscreen ? nullptr : window;

    if (replay) {
        // Only the log is moved out. The optional itself stays engaged, so the test of `replay`
        // for the report below still holds.
        run->_session = Session::Replay(runtime, input, std::move(replay->first), error);
    } else {
        // Stores the name of the scene that was resolved, not options.scene, which may be empty to
        // mean the default. A replay thus names its scene outright.
        const ReplaySettings settings{options.seed, runtime.registeredScenes()[static_cast<std::size_t>(scene)].name,
                                      options.platform, options.development, {}, options.width, options.height};
        run->_session = Session::Record(runtime, input, settings, engine::Application::persistentDataPath());
    }
    if (!run->_session) return failed(kExitBadInput, error);
    if (options.autoplay) run->_session->EnableAutopilot(options.seed);
    if (options.runs) run->_session->StopAfterRuns(*options.runs);
    run->_report = options.headless || options.autoplay || replay;
    if (run->_report) run->_session->SetPrinter([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    // The session is already in place at this point, with its bot, run limit and printer, before
    // the scene comes up.
    runtime.LoadSceneNow(scene);
    if (touring) run->_tour = content::services::StartCaptureTour(options.tourDir);
    return run;
}

bool GameRun::Step() {
    if (_over) return false;
    // -1 stands for no limit. With --frames 2, the call that finds _frames at 2 ends the game
    // without running another frame.
    const long long limit = _options.frames.value_or(-1);
    // The order matters: BeforeFrame comes last, so the session is not asked to prepare a frame
    // that the limit or a quit request has already ruled out.
    if ((limit >= 0 && _frames >= limit) || engine::Application::isQuitRequested() || !_session->BeforeFrame()) {
        _over = true;
        return false;
    }
    _runtime->Frame();
    ++_frames;
    // The frame has been run and counted by now, so a false result here still includes it in the
    // totals.
    if (!_session->AfterFrame()) _over = true;
    return !_over;
}

int GameRun::Finish() {
    _over = true;
    // Closes the session before its tracker is read for the summary.
    _session->Finish();
    if (_report && _session->tracker().finishedCount() > 0) {
        std::printf("summary: %s\n", Summarize(_session->tracker().all()).c_str());
    }
    if (!_options.tourDir.empty()) {
        // Null if the tour object no longer exists; that counts as zero pictures and as a failure
        // below.
        const AutoScreenshot* done = _tour.Get();
        const int written = done ? static_cast<int>(done->Written().size()) : 0;
        std::printf("tour: %d pictures to %s\n", written, _options.tourDir.c_str());
        if (!done || !done->Finished() || done->Failures() > 0) {
            std::fprintf(stderr, "stuntcar: the capture tour did not write all its pictures (see the log)\n");
            return kExitFailed;
        }
    }
    if (_options.headless) {
        GameManager* manager = GameManager::Instance();
        // The game's own frame count: a replay of a later run goes on from that run's start.
        std::printf("frames: %lld\n", static_cast<long long>(_runtime->time().frameCount));
        std::printf("state: %s\n", manager ? GameManager::ToString(manager->GameState()) : "no game manager");
        std::printf("game time: %.3f s\n", static_cast<double>(engine::Time::time()));
    }
    if (!_setup.recordDirectory.empty()) {
        const int recorded = _renderer ? _renderer->recordedFrames() : 0;
        std::printf("recorded: %d frames to %s\n", recorded, _setup.recordDirectory.c_str());
        // Compares against the frames this game ran: 297 recorded out of 300 reports 3 missing and
        // fails. Without a renderer the count is 0, so any frame run counts as missing.
        if (recorded < _frames) {
            std::fprintf(stderr, "stuntcar: %lld frames could not be written to '%s' (see the log)\n",
                         _frames - recorded, _setup.recordDirectory.c_str());
            return kExitFailed;
        }
    }
    std::fflush(stdout);
    // The game played on without its data folder (said at start-up), or a save failed
    // (said when it did): tell a script that not everything was saved.
    return engine::services::DataFolder::EverythingSaved() ? 0 : kExitNothingSaved;
}

}  // namespace app
