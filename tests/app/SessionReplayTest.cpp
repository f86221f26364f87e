// A session of "GameScene" recorded while the bot drives three runs, then each run
// played back from its kept log in a fresh runtime: every frame of a playback, from the
// scene load its run began with to the reload after it, must match the recording
// exactly, the later runs (which start mid-session) as much as the first, and the kept
// replay files must say what the runs were. The bot plays the whole flow by itself:
// title, terms, menu, countdown, run, end screen and reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunSetup.h"
#include "app/RunStart.h"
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

constexpr long long kFrameLimit = 18000;  // 300 s of game time: three runs end well before
constexpr int kRuns = 3;

struct FrameTrace {
    long long frame;  // the game's frame count
    int state;
    glm::vec3 car;  // metres; exact floats, so the slightest divergence shows
    int score;
    bool operator==(const FrameTrace&) const = default;
};

struct Played {
    std::vector<FrameTrace> frames;
    std::vector<RunResult> runs;
    std::vector<std::string> lastRunLogs;  // the kept last-run file after each run
};

Played Play(const std::string& dataFolder, const engine::InputLog* replay) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(dataFolder);
    Options options;
    options.headless = true;
    const RunSetup setup = RunSetup::For(options);
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = 7});
    SceneSelection::RegisterAll();
    std::string error;
    const int scene = SceneSelection::Resolve(runtime, "GameScene", error);
    EXPECT_GE(scene, 0) << error;
    EXPECT_TRUE(setup.Install(runtime, error)) << error;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    std::unique_ptr<Session> session;
    if (replay) {
        // The saves as they were when the run's scene loaded, as stuntcar puts them.
        const auto settings = ReplayHeader::Read(*replay, error);
        EXPECT_TRUE(settings && ReplayHeader::WriteSaves(*settings, dataFolder, error)) << error;
        session = Session::Replay(runtime, input, *replay, error);
    } else {
        session = Session::Record(runtime, input, {7, "GameScene", engine::RuntimePlatform::LinuxPlayer, false, {}},
                                  dataFolder);
        session->EnableAutopilot(7);
    }
    EXPECT_TRUE(session) << error;
    Played played;
    if (!session) return played;
    session->StopAfterRuns(kRuns);
    runtime.LoadSceneNow(scene);
    for (long long frame = 1; frame <= kFrameLimit; ++frame) {
        if (!session->BeforeFrame()) break;
        runtime.Frame();
        const bool more = session->AfterFrame();
        if (!replay && static_cast<std::size_t>(session->tracker().finishedCount()) > played.lastRunLogs.size()) {
            played.lastRunLogs.push_back(
                engine::services::FileIO::ReadWholeFile(dataFolder + "/" + ReplayFiles::kLastRun, nullptr, 1u << 26)
                    .value_or(""));
        }
        GameManager* manager = GameManager::Instance();
        engine::GameObject* car = manager ? manager->currentPlayerCar() : nullptr;
        played.frames.push_back({runtime.time().frameCount, manager ? static_cast<int>(manager->GameState()) : -1,
                                 car ? car->transform()->position() : glm::vec3(-1.0f),
                                 manager ? manager->SessionStats.Score : -1});
        if (!more) break;
    }
    session->Finish();
    played.runs = session->tracker().all();
    engine::Application::SetPersistentDataPath({});
    return played;
}

TEST(SessionReplay, BotRunsOfGameScenePlayBackFrameForFrame) {
    testsupport::TempFolder recording("stuntcar-session-record");
    const Played original = Play(recording.Path(), nullptr);
    ASSERT_EQ(original.runs.size(), static_cast<std::size_t>(kRuns));
    for (const RunResult& run : original.runs) {
        EXPECT_TRUE(run.died()) << run.Describe();
        EXPECT_GT(run.time, 5.0f) << "the bot drove for a while first: " << run.Describe();
    }

    // Each kept log holds its run alone; the best run's file is the best run's.
    std::string error;
    const auto best = ReplayHeader::Load(recording / ReplayFiles::kBestRun, error);
    ASSERT_TRUE(best) << error;
    const RunResult* bestRun = &original.runs[0];
    for (const RunResult& run : original.runs) {
        if (run.stats.Score > bestRun->stats.Score) bestRun = &run;
    }
    EXPECT_EQ(best->first.header.at("runs"), std::to_string(bestRun->index));
    EXPECT_EQ(best->first.header.at("runScore"), std::to_string(bestRun->stats.Score));
    ASSERT_EQ(original.lastRunLogs.size(), original.runs.size());

    for (std::size_t k = 0; k < original.runs.size(); ++k) {
        SCOPED_TRACE("run " + std::to_string(k + 1));
        const RunResult& run = original.runs[k];
        auto log = engine::InputLog::Parse(original.lastRunLogs[k], error);
        ASSERT_TRUE(log) << error;
        EXPECT_EQ(log->header.at("runs"), std::to_string(run.index));
        EXPECT_EQ(log->header.at("runScore"), std::to_string(run.stats.Score));
        EXPECT_EQ(log->header.at("runDeathFrame"), std::to_string(run.deathFrame));

        testsupport::TempFolder replaying("stuntcar-session-replay");
        const Played replay = Play(replaying.Path(), &*log);
        ASSERT_EQ(replay.runs.size(), 1u);
        EXPECT_EQ(replay.runs[0].Describe(), run.Describe());
        ASSERT_EQ(replay.frames.size(), log->frames.size()) << "it ends with its log";
        // From the scene load the run began with (after the run before, or after the
        // terms on the first start) to the reload after it.
        const long long first = replay.frames.front().frame;
        if (k > 0) {
            EXPECT_EQ(first, original.runs[k - 1].endFrame + 1);
        }
        EXPECT_EQ(replay.frames.back().frame, run.endFrame);
        for (std::size_t i = 0; i < replay.frames.size(); ++i) {
            ASSERT_EQ(replay.frames[i], original.frames[static_cast<std::size_t>(first - 1) + i])
                << "frame " << replay.frames[i].frame;
        }
        EXPECT_FALSE(engine::services::FileIO::FileExists(replaying / ReplayFiles::kLastRun))
            << "a replay keeps no logs of its own";
    }
}

TEST(SessionReplay, ALogFromAnotherVersionIsRefusedNamingBoth) {
    testsupport::TempFolder folder("stuntcar-session-version");
    engine::InputLog log;
    log.header = ReplayHeader::Make({3, "GameScene", engine::RuntimePlatform::Android, false, {}}, folder.Path());
    {
        engine::Runtime runtime;
        log.header.merge(RunStart::Capture(runtime, engine::InputSystem::Install(runtime)));
    }
    std::string error;
    ASSERT_TRUE(ReplayHeader::Read(log, error)) << error;
    log.header["version"] = "0.0.1 (build 1)";
    engine::services::FileIO::WriteFileAtomically(folder / "old.replay", log.Serialize());
    EXPECT_FALSE(ReplayHeader::Load(folder / "old.replay", error));
    EXPECT_NE(error.find("recorded by stuntcar 0.0.1 (build 1)"), std::string::npos) << error;
    EXPECT_NE(error.find(engine::Application::version()), std::string::npos) << error;

    const std::string text = log.Serialize();
    engine::services::FileIO::WriteFileAtomically(folder / "cut.replay", text.substr(0, text.size() / 2));
    EXPECT_FALSE(ReplayHeader::Load(folder / "cut.replay", error));
    EXPECT_NE(error.find("cut.replay' is refused: the file is cut short"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
