// A session of "GameScene" recorded while the bot drives, then played back from its saved
// log in a fresh runtime: every frame of the playback must match the recording exactly,
// and the kept replay files must say what the run was.
//
// The title, menus and end screen of the scene are not built yet, so the script stands
// in for them, doing the same thing on the same frame in both runtimes: it lays the car
// test track, closes the title (the car is placed) and starts the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/Session.h"
#include "content/car/CarTestTrack.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/FileIO.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using State = GameManager::GameStates;
using Tarnwick::Common;
using namespace Tarnwick::Messages;

constexpr long long kFrameLimit = 6000;  // 100 s of game time: the run must end well before

struct FrameTrace {
    int state;
    glm::vec3 car;  // metres; exact floats, so the slightest divergence shows
    int score;
    bool operator==(const FrameTrace&) const = default;
};

struct Played {
    std::vector<FrameTrace> frames;
    std::vector<RunResult> runs;
    std::string log;  // the kept last-run file
};

// The scene flow the interface will drive, on fixed frames.
void StandInForTheInterface(long long frame) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (frame == 1) content::car::BuildCarTestTrack();
    if (frame == 5) manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));
    if (frame == 40) {
        manager->Messenger().Publish(GamestartMessage(manager, 0));
        manager->SetGameState(State::Running);
    }
}

Played Play(const std::string& dataFolder, const engine::InputLog* replay) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(dataFolder);
    Options options;
    options.headless = true;
    const RunSetup setup = RunSetup::For(options);
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = 7});
    SceneSelection::RegisterAll();
    std::string error;
    const int scene = SceneSelection::Resolve(runtime, "GameScene", true, error);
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
    EXPECT_TRUE(session) << error;
    Played played;
    if (!session) return played;
    session->StopAfterRuns(1);
    runtime.LoadSceneNow(scene);
    bool dead = false;
    int framesAfterDeath = 0;
    // Past the death, so a replay that ran longer or shorter than the log would show.
    for (long long frame = 1; frame <= kFrameLimit; ++frame) {
        // Before the replay sets the clock to the frame's reading, as the recording's
        // clock only moves inside Frame().
        StandInForTheInterface(frame);
        if (!session->BeforeFrame()) break;
        runtime.Frame();
        session->AfterFrame();
        GameManager* manager = GameManager::Instance();
        engine::GameObject* car = manager ? manager->currentPlayerCar() : nullptr;
        played.frames.push_back({manager ? static_cast<int>(manager->GameState()) : -1,
                                 car ? car->transform()->position() : glm::vec3(-1.0f),
                                 manager ? manager->SessionStats.Score : -1});
        if (!dead && manager && manager->GameState() == State::Dead) dead = true;
        if (dead && !replay && ++framesAfterDeath > 90) break;
    }
    session->Finish();
    played.runs = session->tracker().all();
    played.log = engine::services::FileIO::ReadWholeFile(dataFolder + "/" + ReplayFiles::kLastRun).value_or("");
    engine::Application::SetPersistentDataPath({});
    return played;
}

TEST(SessionReplay, ABotRunOfGameScenePlaysBackFrameForFrame) {
    testsupport::TempFolder recording("stuntcar-session-record");
    const Played original = Play(recording.Path(), nullptr);
    ASSERT_EQ(original.runs.size(), 1u);
    const RunResult& run = original.runs.front();
    ASSERT_TRUE(run.died()) << run.Describe();
    EXPECT_GT(run.time, 5.0f) << "the bot drove for a while first: " << run.Describe();
    ASSERT_FALSE(original.log.empty()) << "the run's log was kept next to the saves";
    EXPECT_EQ(engine::services::FileIO::ReadWholeFile(recording / ReplayFiles::kBestRun), original.log)
        << "the only run is also the best";

    std::string error;
    const auto loaded = ReplayHeader::Load(recording / ReplayFiles::kLastRun, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->first.header.at("runScore"), std::to_string(run.stats.Score));
    EXPECT_EQ(loaded->first.header.at("runDeathFrame"), std::to_string(run.deathFrame));

    testsupport::TempFolder replaying("stuntcar-session-replay");
    const Played replay = Play(replaying.Path(), &loaded->first);
    ASSERT_EQ(replay.runs.size(), 1u);
    EXPECT_EQ(replay.runs.front().Describe(), run.Describe());
    ASSERT_EQ(replay.frames.size(), loaded->first.frames.size()) << "the replay ends with its log";
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        ASSERT_EQ(replay.frames[i], original.frames[i]) << "frame " << i + 1;
    }
}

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

    const std::string text = log.Serialize();
    engine::services::FileIO::WriteFileAtomically(folder / "cut.replay", text.substr(0, text.size() / 2));
    EXPECT_FALSE(ReplayHeader::Load(folder / "cut.replay", error));
    EXPECT_NE(error.find("cut.replay' is refused: the file is cut short"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
