// What counts as a run, as the spectator sees it: a scene left at the title is none; a
// run is reported when the next scene replaces it, with the frame it died on; a run that
// is stopped in the middle is reported as stopped.

#include <gtest/gtest.h>

#include "app/RunTracker.h"
#include "content/world/WorldLayoutName.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using State = GameManager::GameStates;

// Runs a tiny scene and hands the tracker each frame as it ends. Tests change the state on
// GameManager directly, so no input or car is needed to start or end a run.
class RunTrackerTest : public ::testing::Test {
protected:
    RunTrackerTest() {
        // Set before the scene is loaded, so the first GameManager already finds the temporary
        // folder as its data path.
        engine::Application::SetPersistentDataPath(folder.Path());
        // The callback builds the scene on each load, so after a reload there is a new GameManager
        // and a new world; fetch the manager through Instance() again instead of keeping a
        // pointer.
        engine::SceneManager::RegisterScene("Stage", [] {
            auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            // Named like every world's root; its layout gives the run line's name.
            engine::GameObject* world = engine::GameObject::Create("World");
            world->AddComponent<content::world::WorldLayoutName>()->LayoutName = "Desert";
            manager->CurrentGameWorld = world;
        });
        runtime.LoadSceneNow(0);
    }
    // The data path is static and outlives the fixture, so it is cleared to keep later tests away
    // from a deleted folder.
    ~RunTrackerTest() override { engine::Application::SetPersistentDataPath({}); }

    // The tracker is called after the runtime's frame and with that frame's number, so it sees the
    // state the frame ended in.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame();
            tracker.AfterFrame(engine::Time::frameCount());
        }
    }
    // RequestLoad only asks for the load; the frame run here carries it out and lets the tracker
    // see the new scene.
    void Reload() {
        runtime.RequestLoad(0);
        Frames(1);
    }

    testsupport::TempFolder folder{"stuntcar-runtracker"};
    engine::Runtime runtime;
    RunTracker tracker;
};

TEST_F(RunTrackerTest, AReloadAtTheTitleIsNoRunADeathIsReportedWithItsFrame) {
    Frames(10);
    Reload();
    Frames(10);
    EXPECT_EQ(tracker.finishedCount(), 0) << "nobody played";

    GameManager::Instance()->SetGameState(State::Running);
    Frames(30);
    // All 25 points are scored as airtime, so the total and the airtime share must both read 25
    // below.
    GameManager::Instance()->SessionStats.AddScore(25, Tarnwick::Common::Score::ScoreType::Airtime);
    GameManager::Instance()->SessionStats.Reason = "water";
    GameManager::Instance()->SetGameState(State::Dead);
    Frames(1);
    // Dead was set just before this single frame, so this is the first frame on which the tracker
    // sees the death.
    const long long deathFrame = engine::Time::frameCount();
    // These frames move the frame count 20 past the death, so a tracker that noted the frame of
    // the reload instead would fail the check below.
    Frames(20);
    EXPECT_EQ(tracker.finishedCount(), 0) << "the end screen is still part of the run";
    Reload();

    const std::vector<RunResult> runs = tracker.TakeFinished();
    ASSERT_EQ(runs.size(), 1u);
    const RunResult& run = runs.front();
    EXPECT_EQ(run.index, 1);
    EXPECT_EQ(run.deathFrame, deathFrame);
    EXPECT_EQ(run.stats.Score, 25);
    EXPECT_EQ(run.stats.AirtimeScore, 25);
    EXPECT_EQ(run.reason, "water");
    EXPECT_EQ(run.world, "Desert");
    EXPECT_NE(run.Describe().find("world Desert,"), std::string::npos) << run.Describe();
    // 30 running frames and the one on which the car died, at 1/60 s each, give 31 / 60 = 0.517 s.
    // The 20 frames of the end screen add nothing.
    EXPECT_NEAR(run.time, 31.0f / 60.0f, 1e-3f) << "play time up to the death";
    EXPECT_NE(run.Describe().find("died on frame " + std::to_string(deathFrame) + " (water)"), std::string::npos)
        << run.Describe();
    EXPECT_TRUE(tracker.TakeFinished().empty()) << "each run is handed out once";
}

// Loading the scene runs no frame, so 12 frames from the start make the stop fall on frame 12. A
// stopped run still counts in the summary, here with a best score of 0.
TEST_F(RunTrackerTest, ARunStoppedMidwayIsReportedAsStopped) {
    GameManager::Instance()->SetGameState(State::Running);
    Frames(12);
    tracker.Stop(engine::Time::frameCount());
    ASSERT_EQ(tracker.finishedCount(), 1);
    const RunResult& run = tracker.all().front();
    EXPECT_FALSE(run.died());
    EXPECT_NE(run.Describe().find("stopped on frame 12 before dying"), std::string::npos) << run.Describe();
    EXPECT_NE(Summarize(tracker.all()).find("1 runs: best 0"), std::string::npos) << Summarize(tracker.all());
}

}  // namespace
}  // namespace app
