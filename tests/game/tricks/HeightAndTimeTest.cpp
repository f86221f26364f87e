// The height watcher's landing effect and the run clock's text, blinking and points.

#include "TrickTestFixture.h"
#include "TestTemplates.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SuicideMessage.h"
#include "game/tricks/HeightWatcher.h"
#include "game/tricks/TimeText.h"

namespace {

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using Tarnwick::UI::HeightWatcher;

// Checks a component that spawns an effect after a large enough drop, and a clock that shows play
// time, blinks during a countdown and adds time points. Nothing simulates the flight, so the
// height tests place the car by hand and publish the wheel messages themselves. The peak is
// gathered while frames run, and the closing wheel message settles whether the landing counts. The
// clock tests begin in the main menu, so play time starts where a test switches to Running.
class HeightWatcherTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        watcher = engine::GameObject::Create("Watcher")->AddComponent<HeightWatcher>();
        watcher->LandingParticle = test_templates::Marker("Landing");
        Frames(1);
    }
    // Takes off, climbs to `peak` and comes down to `landing` (one frame each).
    void Fly(float peak, float landing) {
        Wheels(W::AllStart, car->transform()->position());
        // A frame has to run at each height: by the landing the transform no longer holds the
        // peak, so the watcher must have seen it on the way.
        for (float y : {peak * 0.5f, peak, landing}) {
            car->transform()->SetPosition({0.0f, y, 0.0f});
            Frames(1);
        }
    }
    // Spawned effects become children of the watcher, so the child count is the number of effects
    // so far in the test.
    std::vector<engine::Transform*> Effects() const { return watcher->transform()->children(); }

    HeightWatcher* watcher = nullptr;
};

TEST_F(HeightWatcherTest, ABigDropSpawnsTheEffectWhereTheLandingWas) {
    Fly(5.0f, 0.0f);
    EXPECT_EQ(watcher->highestPoint(), 5.0f);
    // The position differs from the car's, which is at the origin, to show that the landing effect
    // is placed from the message.
    Wheels(W::AllEnd, {3.0f, 0.0f, 4.0f});
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->gameObject()->name(), "Landing");
    EXPECT_EQ(Effects()[0]->position(), glm::vec3(3.0f, 0.0f, 4.0f));

    Seconds(0.5f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"sweet"});
    EXPECT_EQ(scoreSounds, 1);  // the score call is made...
    EXPECT_EQ(Total(), 0);      // ...with nothing measured
}

// The first flight drops 2.5 from its peak. The second starts at height 0, where the first left
// the car, and drops just 1.5, from 9 to 7.5, so a high peak alone is not enough.
TEST_F(HeightWatcherTest, SmallDropsAndFlightsStartedHighDoNotCount) {
    Fly(2.5f, 0.0f);
    Wheels(W::AllEnd);
    Fly(9.0f, 7.5f);
    Wheels(W::AllEnd);
    Seconds(1.0f);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(texts.empty());
}

TEST_F(HeightWatcherTest, LosingAPartInTheAirSpawnsAtTheCarAndAgainOnLanding) {
    Fly(6.0f, 6.0f);
    car->transform()->SetPosition({1.0f, 6.0f, 2.0f});
    Publish<BodyPartMessageRemove>(std::string("Roof"));
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->position(), glm::vec3(1.0f, 6.0f, 2.0f));
    car->transform()->SetPosition({1.0f, 0.0f, 2.0f});
    Wheels(W::AllEnd, {1.0f, 0.0f, 2.0f});
    EXPECT_EQ(Effects().size(), 2u);
    Publish<BodyPartMessageRemove>(std::string("Hood"));  // on the ground: nothing
    EXPECT_EQ(Effects().size(), 2u);
}

// The repair swallows a single wheel value. The second flight has the same heights as the first,
// so its effect shows that the skip was used up.
TEST_F(HeightWatcherTest, TheWheelValueAfterARepairIsSkipped) {
    Fly(8.0f, 0.0f);
    Publish<PowerUpMessage>(PowerUpMessageBody(Common::PowerUpType::PartFix));
    Wheels(W::AllEnd);  // skipped: the repaired car is already on the ground
    EXPECT_TRUE(Effects().empty());
    Fly(8.0f, 0.0f);  // the next flight counts again
    Wheels(W::AllEnd);
    EXPECT_EQ(Effects().size(), 1u);
}

TEST(TimeTextFormat, MinutesAndSecondsOfWholeSeconds) {
    // Fractions are cut, not rounded: 3599.5 stays at 59:59. Hours are dropped: 3725 s is 62 min 5
    // s, and 62 wraps to 02.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {75.4f, "01:15"}, {3599.5f, "59:59"}, {3600.0f, "00:00"}, {3725.0f, "02:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeText::Format(seconds), text) << seconds;
}

class TimeTextTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        // The fixture leaves the manager in Running; without this switch the frame below would
        // already count as play time.
        manager->SetGameState(States::MainMenu);
        engine::GameObject* clock = engine::GameObject::Create("Clock");
        text = clock->AddComponent<engine::ui::Text>();
        text->SetColor(white);
        timeText = clock->AddComponent<TimeText>();
        timeText->warningColor = red;
        Frames(1);
    }
    void Button(Common::ButtonType type) { Publish<ButtonEventMessage>(type); }

    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    engine::ui::Text* text = nullptr;
    TimeText* timeText = nullptr;
};

TEST_F(TimeTextTest, EachTickShowsThePlayTimeAndAddsItsWholeSeconds) {
    Seconds(2.0f);
    EXPECT_EQ(text->text(), "");  // nothing outside Running
    manager->SetGameState(States::Running);
    // Here the ticks fall on whole seconds of play.
    Seconds(3.0f);
    EXPECT_EQ(text->text(), "00:03");
    EXPECT_EQ(Points(ScoreType::Time), 2);  // the third arrives 0.1 s after its tick
    Frames(1);
    EXPECT_EQ(Points(ScoreType::Time), 3);
    EXPECT_EQ(scoreSounds, 0);  // time points are silent
}

TEST_F(TimeTextTest, APauseAddsNothingAndPlayGoesOnFromWhereItStopped) {
    manager->SetGameState(States::Running);
    Seconds(2.5f);
    EXPECT_EQ(Points(ScoreType::Time), 2);
    Button(Common::ButtonType::Pause);
    manager->SetGameState(States::Pause);
    Seconds(10.0f);
    EXPECT_EQ(text->text(), "00:02");
    EXPECT_EQ(Points(ScoreType::Time), 2);
    Button(Common::ButtonType::PauseClose);
    manager->SetGameState(States::Running);
    // Play time is now 2.5 + 3 = 5.5 s, which gives 00:05 and five points. Counting the ten paused
    // seconds would give 00:15.
    Seconds(3.0f);
    EXPECT_EQ(text->text(), "00:05");
    EXPECT_EQ(Points(ScoreType::Time), 5);
}

TEST_F(TimeTextTest, TheIdleCountdownBlinksTheClockUntilItStops) {
    manager->SetGameState(States::Running);
    // This frame shifts the colour samples to 1.125, 2.125 and 3.125 s of play, just after the
    // ticks instead of on them.
    Frames(1);
    Publish<SuicideMessage>(Common::SuicideMessageType::Start);
    std::vector<bool> warned;
    for (int tick = 0; tick < 3; ++tick) {
        Seconds(1.0f);
        warned.push_back(text->color() == red);
    }
    EXPECT_EQ(warned, (std::vector<bool>{true, false, true}));
    // The stop arrives while the clock is red, and no frame runs before the next check, so the
    // message itself must restore the colour. The two seconds after it show that the blinking does
    // not resume.
    Publish<SuicideMessage>(Common::SuicideMessageType::Stop);
    EXPECT_EQ(text->color(), white);
    Seconds(2.0f);
    EXPECT_EQ(text->color(), white);
}

}  // namespace
