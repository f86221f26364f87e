/*
 * Checks the two watchers that publish kill orders through the game manager's messenger: one for a
 * car that stands still, one for an object outside a height band. The idle timer runs without a
 * car; the fixture publishes a speed report before each frame, and recorders keep what comes back
 * together with its game time. The height watcher is tried on a bare object first and then on the
 * real car after the ground is switched off. Times are compared with a tolerance just above one
 * 0.02 s frame, because the scene's clock moves in such steps.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CarTestScene.h"
#include "engine/audio/AudioClip.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messages/SuicideMessage.h"
#include "game/ui/AudioManager.h"
#include "game/vehicle/HeightKill.h"
#include "game/vehicle/SuicideTimer.h"

namespace {

using namespace cartest;
using Tarnwick::Common;
using namespace Tarnwick::Messages;
using Kill = Common::BodyPartKillType;

// The idle timer on its own, fed speed reports frame by frame the way the car sends them.
class SuicideTimerTest : public CarScene {
protected:
    void SetUp() override {
        CarScene::SetUp();
        // 441 samples at 44100 Hz make a hundredth of a second of silence. The tests compare only
        // the clip's pointer, to see that the warning plays this clip.
        clip = engine::AudioClip::Create("warning", std::vector<float>(441, 0.0f), 1, 44100);
        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->SuicideTimer = clip.get();
        timer = engine::GameObject::Create("SuicideTimer")->AddComponent<SuicideTimer>();
        suicide = std::make_unique<Recorder<SuicideMessage>>(*manager);
        texts = std::make_unique<Recorder<DisplayTextMessage>>(*manager);
        sounds = std::make_unique<Recorder<Tarnwick::AudioSourceMessage>>(*manager);
        kills = std::make_unique<Recorder<BodyPartKillMessage>>(*manager);
        runtime.Frame();  // the timer subscribes before its first frame
        manager->SetGameState(States::Running);
    }
    void TearDown() override {
        // The switch is static and outlives the test, so it is put back here, where it also
        // happens after a failed assertion. Otherwise later tests in the same process would run
        // with the timer off.
        Common::Config::EnableSuicideTimer = true;
        CarScene::TearDown();
    }
    // Frames of `seconds` with a speed report each frame.
    void Drive(int kmh, float seconds) {
        const float end = engine::Time::time() + seconds;
        // The small margin absorbs rounding in the summed float time. Without it a clock a hair
        // short of the end would add one more frame; 0.1 s is meant to be five frames of 0.02 s.
        while (engine::Time::time() < end - 1e-4f) {
            // The report goes out before the frame, so the timer's update already sees this speed.
            manager->Messenger().Publish(SpeedMessage(manager, kmh));
            runtime.Frame();
        }
    }

    std::unique_ptr<engine::AudioClip> clip;
    SuicideTimer* timer = nullptr;
    // Recorders need the manager, which exists only after the base SetUp, and they cannot be
    // copied, hence the pointers. As members of the derived fixture they are destroyed before the
    // runtime in the base, so they unsubscribe while it is still alive.
    std::unique_ptr<Recorder<SuicideMessage>> suicide;
    std::unique_ptr<Recorder<DisplayTextMessage>> texts;
    std::unique_ptr<Recorder<Tarnwick::AudioSourceMessage>> sounds;
    std::unique_ptr<Recorder<BodyPartKillMessage>> kills;
};

// The timeline from the stop is: Start and the first warning at 5 s, further warnings at 6 s and 7
// s, the kill at 8.25 s. The 10 s drive goes 1.75 s past the kill, so an order repeated in that
// time would break the count of one.
TEST_F(SuicideTimerTest, StandingStillEndsTheRunAfterEightAndAQuarterSeconds) {
    const float stop = engine::Time::time();
    Drive(5, 10.0f);  // exactly 5 km/h counts as standing

    ASSERT_EQ(suicide->size(), 1u);
    EXPECT_EQ(suicide->entries[0].value, Common::SuicideMessageType::Start);
    EXPECT_NEAR(suicide->entries[0].time - stop, 5.0f, 0.021f);
    ASSERT_EQ(texts->size(), 3u);
    const float warnings[] = {5.0f, 6.0f, 7.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(texts->entries[i].time - stop, warnings[i], 0.021f) << i;
        const std::string& text = texts->entries[i].value.message;
        EXPECT_TRUE(text == "breaking" || text == "shaking") << text;
        EXPECT_EQ(texts->entries[i].value.type, DisplayTextMessageType::DisplayTextMessage);
        // Guards the index below; the exact number of sounds is checked after the loop.
        ASSERT_LT(i, sounds->size());
        EXPECT_EQ(sounds->entries[i].value.audioClip, clip.get());
        EXPECT_EQ(sounds->entries[i].value.type, Common::AudioSourceMessageType::None);
        EXPECT_NEAR(sounds->entries[i].time, texts->entries[i].time, 1e-6f);
    }
    EXPECT_EQ(texts->entries[0].value.message, "breaking");
    EXPECT_EQ(sounds->size(), 3u);
    ASSERT_EQ(kills->size(), 1u);
    EXPECT_EQ(kills->entries[0].value, Kill::None);
    EXPECT_NEAR(kills->entries[0].time - stop, 8.25f, 0.021f);
}

TEST_F(SuicideTimerTest, BothWarningTextsComeUp) {
    std::vector<std::string> seen;
    for (int run = 0; run < 12; ++run) {
        // 7.1 s lies between the third warning at 7 s and the kill at 8.25 s, so each run yields
        // three texts and no kill.
        Drive(0, 7.1f);
        Drive(30, 0.1f);  // cancel before the kill
        // Index 1 is the second warning of the run. The first is left out because it reads
        // "breaking" each time, which would say nothing about the choice between the two texts.
        for (std::size_t i = 1; i < texts->size(); i += 3) seen.push_back(texts->entries[i].value.message);
        texts->clear();
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), "breaking"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "shaking"), seen.end());
    EXPECT_TRUE(kills->entries.empty());
}

TEST_F(SuicideTimerTest, DrivingOnCancelsAndAStopStartsTheWholeWaitAgain) {
    Drive(0, 6.5f);  // warnings under way
    ASSERT_EQ(texts->size(), 2u);
    Drive(6, 0.1f);  // 6 km/h: moving
    ASSERT_EQ(suicide->size(), 2u);
    EXPECT_EQ(suicide->entries[1].value, Common::SuicideMessageType::Stop);
    EXPECT_FALSE(timer->waiting());
    // At 6.5 s the old countdown had 1.75 s left, so 5 s of driving would expose a kill that was
    // not cancelled.
    Drive(40, 5.0f);
    EXPECT_TRUE(kills->entries.empty());
    EXPECT_EQ(texts->size(), 2u);

    const float stop = engine::Time::time();
    Drive(0, 9.0f);
    // Start, Stop and Start again: the second stop gets the full 5 s before its first warning,
    // with no credit for the earlier wait.
    ASSERT_EQ(suicide->size(), 3u);
    EXPECT_NEAR(suicide->entries[2].time - stop, 5.0f, 0.021f);
    ASSERT_EQ(kills->size(), 1u);
    EXPECT_NEAR(kills->entries[0].time - stop, 8.25f, 0.021f);
}

// Stop follows a cancelled wait even when no Start was sent before it, so a listener must cope
// with a Stop on its own. Five moving frames still give just one.
TEST_F(SuicideTimerTest, MovingOffWithoutAWarningStillSendsStop) {
    Drive(0, 0.1f);
    EXPECT_TRUE(timer->waiting());
    Drive(20, 0.1f);
    ASSERT_EQ(suicide->size(), 1u);
    EXPECT_EQ(suicide->entries[0].value, Common::SuicideMessageType::Stop);
    EXPECT_TRUE(texts->entries.empty());
}

TEST_F(SuicideTimerTest, OnlyTracksTheSpeedWhenSwitchedOffOrOutsideARun) {
    Common::Config::EnableSuicideTimer = false;
    Drive(3, 10.0f);
    EXPECT_EQ(timer->speed(), 3);
    EXPECT_FALSE(timer->waiting());
    EXPECT_TRUE(suicide->entries.empty() && texts->entries.empty() && kills->entries.empty());

    Common::Config::EnableSuicideTimer = true;
    // The switch is on again here, so the state alone keeps 10 s of standing from ending in a
    // kill.
    manager->SetGameState(States::Pause);
    Drive(0, 10.0f);
    EXPECT_EQ(timer->speed(), 3) << "reports outside a run are ignored";
    EXPECT_TRUE(kills->entries.empty());
}

TEST_F(SuicideTimerTest, LeavingTheRunStopsTheCountdownAtItsNextStep) {
    Drive(0, 5.5f);
    manager->SetGameState(States::Dead);
    // No reports are sent in this stretch, so nothing cancels the wait from outside; the countdown
    // has to notice the state itself. Time reaches 10.5 s, well past the second warning at 6 s and
    // the kill at 8.25 s.
    runtime.RunFor(5.0f);
    EXPECT_EQ(texts->size(), 1u);
    EXPECT_TRUE(kills->entries.empty());
}

class HeightKillTest : public CarScene {};

TEST_F(HeightKillTest, LeavingTheHeightBandKillsOnce) {
    struct Case {
        float height;
        States state;
        int orders;
    };
    // The band reaches from -20 to 20. A height of exactly 20 is still inside, and outside a run
    // even -25 brings no order.
    const Case cases[] = {
        {-20.5f, States::Running, 1}, {20.5f, States::Running, 1}, {-19.9f, States::Running, 0},
        {20.0f, States::Running, 0},  {-25.0f, States::MainMenu, 0},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so it starts empty and unsubscribes at the end of the loop
        // body.
        Recorder<BodyPartKillMessage> kills(*manager);
        engine::GameObject* watched = engine::GameObject::Create("Watched");
        auto* watcher = watched->AddComponent<HeightKill>();
        watched->transform()->SetPosition({3.0f, c.height, 0.0f});
        manager->SetGameState(c.state);
        // Ten frames outside the band must still give a single order, which the watcher's
        // sentMessage flag records.
        runtime.RunFrames(10);
        ASSERT_EQ(kills.size(), static_cast<std::size_t>(c.orders)) << c.height;
        if (c.orders > 0) {
            EXPECT_EQ(kills.entries[0].value, Kill::ForceKill);
        }
        EXPECT_EQ(watcher->sentMessage, c.orders > 0);
        engine::Destroy(watched);
        // Lets the removal go through before the next case puts its own watcher into the same
        // scene.
        runtime.Frame();
    }
}

TEST_F(HeightKillTest, CarFallingOffTheWorldDies) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    runtime.Frame();
    Recorder<BodyPartKillMessage> kills(*manager);
    // The whole car, parts and all, falls through a hole in the world.
    engine::GameObject::Find("Ground")->SetActive(false);
    // A free fall of 20 m takes about two seconds, so 5 s is ample.
    ASSERT_TRUE(RunUntil([&] { return manager->GameState() == States::Dead; }, 5.0f));
    EXPECT_LT(car->transform()->position().y, -20.0f);
    // Only the ForceKill orders are counted, since the dying car publishes kill messages of other
    // kinds as well.
    const auto orders = kills.values();
    EXPECT_EQ(std::count(orders.begin(), orders.end(), Kill::ForceKill), 1);
}

}  // namespace
