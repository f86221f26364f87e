// A session of "GameScene" recorded while the bot drives two runs, then played back
// from its saved log in a fresh runtime: every frame of the playback, across the scene
// reload between the runs, must match the recording exactly, and the kept replay files
// must say what the runs were. The bot plays the whole flow by itself: title, terms,
// menu, countdown, run, end screen and reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/services/FileIO.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Keeps a bot that never dies from hanging the test. When it is reached, the loop ends with too
// few runs and the check of the run count fails.
constexpr long long kFrameLimit = 12000;  // 200 s of game time: two runs end well before
constexpr int kRuns = 2;

// The defaulted comparison takes the floats as they are, with no tolerance, because a replay has
// to repeat the same arithmetic and not just come close.
struct FrameTrace {
    int state;
    glm::vec3 car;  // metres; exact floats, so the slightest divergence shows
    int score;
    bool operator==(const FrameTrace&) const = default;
};

struct Played {
    std::vector<FrameTrace> frames;
    std::vector<RunResult> runs;
};

// Without a log this records a session driven by the bot; with one it plays that log back and
// leaves the bot off. The rest of the setup is shared, so a difference between two calls comes
// from the input or the data folder.
Played Play(const std::string& dataFolder, const engine::InputLog* replay) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(dataFolder);
    Options options;
    options.headless = true;
    const RunSetup setup = RunSetup::For(options);
    // The seed is fixed here and not read from the log, so it must stay equal to the 7 given to
    // Session::Record. Otherwise the playback would draw other random numbers than the recording.
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = 7});
    SceneSelection::RegisterAll();
    std::string error;
    const int scene = SceneSelection::Resolve(runtime, "GameScene", error);
    EXPECT_GE(scene, 0) << error;
    EXPECT_TRUE(setup.Install(runtime, error)) << error;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    std::unique_ptr<Session> session;
    if (replay) {
        session = Session::Replay(runtime, input, *replay, error);
    } else {
        session = Session::Record(runtime, input, {7, "GameScene", engine::RuntimePlatform::LinuxPlayer, false, {}},
                                  dataFolder);
        session->EnableAutopilot(7);
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is noted here and
    // the return below keeps the null session from being used.
    EXPECT_TRUE(session) << error;
    Played played;
    if (!session) return played;
    // Applies to both modes, so recording and playback end by the same rule.
    session->StopAfterRuns(kRuns);
    runtime.LoadSceneNow(scene);
    // The order matters: the session acts before the frame, the runtime runs it, the session looks
    // at the result, and the trace is taken. The trace is stored before the loop may stop, so the
    // final frame is counted too.
    for (long long frame = 1; frame <= kFrameLimit; ++frame) {
        if (!session->BeforeFrame()) break;
        runtime.Frame();
        const bool more = session->AfterFrame();
        // Looked up again each frame, because the reload between the runs replaces the manager and
        // its car. While either is absent, -1 stands in, so the frame is still compared.
        GameManager* manager = GameManager::Instance();
        engine::GameObject* car = manager ? manager->currentPlayerCar() : nullptr;
        played.frames.push_back({manager ? static_cast<int>(manager->GameState()) : -1,
                                 car ? car->transform()->position() : glm::vec3(-1.0f),
                                 manager ? manager->SessionStats.Score : -1});
        if (!more) break;
    }
    // Must come before the results are read: Finish closes the session, and the test opens the
    // kept files once this function has returned.
    session->Finish();
    played.runs = session->tracker().all();
    engine::Application::SetPersistentDataPath({});
    return played;
}

TEST(SessionReplay, BotRunsOfGameScenePlayBackFrameForFrame) {
    testsupport::TempFolder recording("stuntcar-session-record");
    const Played original = Play(recording.Path(), nullptr);
    // ASSERT, because the code below reads runs[0], runs[1] and back() without checking again.
    ASSERT_EQ(original.runs.size(), static_cast<std::size_t>(kRuns));
    for (const RunResult& run : original.runs) {
        EXPECT_TRUE(run.died()) << run.Describe();
        // A bot that crashed right after the start would make a short and weak comparison, so each
        // run has to last more than 5 s.
        EXPECT_GT(run.time, 5.0f) << "the bot drove for a while first: " << run.Describe();
    }

    // The last run's log holds the whole session; the best run's ends with the best run.
    std::string error;
    const auto last = ReplayHeader::Load(recording / ReplayFiles::kLastRun, error);
    ASSERT_TRUE(last) << error;
    const auto best = ReplayHeader::Load(recording / ReplayFiles::kBestRun, error);
    ASSERT_TRUE(best) << error;
    EXPECT_EQ(last->first.header.at("runs"), std::to_string(kRuns));
    EXPECT_EQ(last->first.header.at("runScore"), std::to_string(original.runs.back().stats.Score));
    EXPECT_EQ(last->first.header.at("runDeathFrame"), std::to_string(original.runs.back().deathFrame));
    // On equal scores the first run is the best, since a later run has to beat the kept one to
    // replace it: with 40 and 40 the file still holds run 1.
    const RunResult& bestRun = original.runs[0].stats.Score >= original.runs[1].stats.Score ? original.runs[0]
                                                                                             : original.runs[1];
    EXPECT_EQ(best->first.header.at("runs"), std::to_string(bestRun.index));
    EXPECT_EQ(best->first.header.at("runScore"), std::to_string(bestRun.stats.Score));
    EXPECT_EQ(last->first.frames.size(), original.frames.size());

    testsupport::TempFolder replaying("stuntcar-session-replay");
    // The folder is new and empty, as the recording's was, so both sessions start without saves
    // and the playback cannot pick up files left by the recording.
    const Played replay = Play(replaying.Path(), &last->first);
    ASSERT_EQ(replay.runs.size(), original.runs.size());
    for (std::size_t i = 0; i < replay.runs.size(); ++i) EXPECT_EQ(replay.runs[i].Describe(), original.runs[i].Describe());
    ASSERT_EQ(replay.frames.size(), original.frames.size()) << "the replay ends with its log";
    // Stops at the first frame that differs. After a divergence the later frames would mostly
    // differ as well and bury the one that matters.
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        ASSERT_EQ(replay.frames[i], original.frames[i]) << "frame " << i + 1;
    }
    EXPECT_FALSE(engine::services::FileIO::FileExists(replaying / ReplayFiles::kLastRun))
        << "a replay keeps no logs of its own";
}

// The log is accepted by Read before it is altered, so the refusal that follows can be put down to
// the version alone.
TEST(SessionReplay, ALogFromAnotherVersionIsRefusedNamingBoth) {
    testsupport::TempFolder folder("stuntcar-session-version");
    engine::InputLog log;
    log.header = ReplayHeader::Make({3, "GameScene", engine::RuntimePlatform::Android, false, {}}, folder.Path());
    std::string error;
    ASSERT_TRUE(ReplayHeader::Read(log, error)) << error;
    log.header["version"] = "0.0.1 (build 1)";
    engine::services::FileIO::WriteFileAtomically(folder / "old.replay", log.Serialize());
    EXPECT_FALSE(ReplayHeader::Load(folder / "old.replay", error));
    EXPECT_NE(error.find("recorded by stuntcar 0.0.1 (build 1)"), std::string::npos) << error;
    EXPECT_NE(error.find(engine::Application::version()), std::string::npos) << error;

    // The cut text still carries the old version, yet the error must speak of the cut: an
    // incomplete file is reported as such before its version is judged.
    const std::string text = log.Serialize();
    engine::services::FileIO::WriteFileAtomically(folder / "cut.replay", text.substr(0, text.size() / 2));
    EXPECT_FALSE(ReplayHeader::Load(folder / "cut.replay", error));
    EXPECT_NE(error.find("cut.replay' is refused: the file is cut short"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
