// Drift scoring: finished drifts by distance, and the live counter's tenths of a second.

#include "TrickTestFixture.h"
#include "TestTemplates.h"

#include <cmath>

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/DriftMessage.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/tricks/DriftText.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/DriftTimeTextViewer.h"

namespace {

using Tarnwick::Common;

// The car's body sliding at `kmh`, `slipDegrees` off its axis (it faces +Z), in a
// world without gravity or ground, so it keeps that motion.
void SetSlide(engine::GameObject& car, float kmh, float slipDegrees) {
    auto* body = car.GetComponent<engine::Rigidbody>();
    if (!body) {
        body = car.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
    }
    const float a = glm::radians(slipDegrees);
    body->SetVelocity(glm::vec3(std::sin(a), 0.0f, std::cos(a)) * (kmh / 3.6f));
}
using namespace Tarnwick::Messages;
using Tarnwick::UI::Tricks::DriftTimeText;
using Tarnwick::UI::Tricks::DriftTimeTextViewer;

TEST_F(TrickTest, DriftTextScoresDisplayedDriftsAfterTheCoolDownAndOthersAtOnce) {
    engine::PhysicsWorld::Install(*runtime);
    engine::GameObject::Create("DriftText")->AddComponent<DriftText>();
    SetSlide(*car, 72.0f, 30.0f);  // 20 m/s: 20 m slid in 1 s, more than any report below
    Frames(8);

    Publish<DriftMessage>(DriftMessageBody(5.2f, Common::Drift::NoDisplay));
    EXPECT_EQ(Points(ScoreType::Drifting), 5 * Common::Score::Drift);
    Frames(8);
    Publish<DriftMessage>(DriftMessageBody(14.7f, Common::Drift::Display));
    Seconds(0.25f);
    EXPECT_EQ(Points(ScoreType::Drifting), 5);
    Seconds(0.125f);
    EXPECT_EQ(Points(ScoreType::Drifting), 5 + 14);
    Frames(8);
    Publish<DriftMessage>(DriftMessageBody(3.0f, Common::Drift::Display));
    Publish<DriftMessage>(DriftMessageBody(50.0f, Common::Drift::Start));  // not a finished drift
    Seconds(0.375f);
    EXPECT_EQ(Points(ScoreType::Drifting), 5 + 14 + 3);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sweet", "sweet"}));
}

// The wheels may report a slide that the car does not make: only the metres it really
// slid count, and a report with none adds nothing, not even the score sound.
TEST_F(TrickTest, DriftTextCountsOnlyTheMetresTheCarReallySlid) {
    engine::PhysicsWorld::Install(*runtime);
    auto* drift = engine::GameObject::Create("DriftText")->AddComponent<DriftText>();
    SetSlide(*car, 36.0f, 30.0f);  // 10 m/s
    Frames(4);                     // 0.5 s: 5 m
    SetSlide(*car, 5.0f, 90.0f);   // pushed sideways against a ramp at a crawl
    Frames(16);
    EXPECT_NEAR(drift->slidMetres(), 5.0f, 0.01f);
    Publish<DriftMessage>(DriftMessageBody(12.0f, Common::Drift::NoDisplay));
    EXPECT_EQ(Points(ScoreType::Drifting), 5);
    Frames(16);
    const int sounds = scoreSounds;
    Publish<DriftMessage>(DriftMessageBody(4.0f, Common::Drift::NoDisplay));
    EXPECT_EQ(Points(ScoreType::Drifting), 5);
    EXPECT_EQ(scoreSounds, sounds);
}

struct SlideCase {
    float kmh;          // ground speed
    float slipDegrees;  // travel off the car's axis
    bool slides;
};

class SlideRuleCases : public TrickTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideRuleCases, OnlyAFastSidewaysSlideOfTheCarCounts) {
    engine::PhysicsWorld::Install(*runtime);
    SetSlide(*car, GetParam().kmh, GetParam().slipDegrees);
    Tarnwick::UI::Tricks::SlideRule rule;
    EXPECT_EQ(rule.PlayerSlides(), GetParam().slides);
}

INSTANTIATE_TEST_SUITE_P(SlideRule, SlideRuleCases,
                         ::testing::Values(SlideCase{4.0f, 90.0f, false},    // pushed sideways against a ramp
                                           SlideCase{20.0f, 45.0f, false},   // below the speed
                                           SlideCase{60.0f, 5.0f, false},    // driving, tyres squealing
                                           SlideCase{40.0f, 180.0f, false},  // backing straight
                                           SlideCase{30.0f, 20.0f, true}, SlideCase{80.0f, 60.0f, true},
                                           SlideCase{40.0f, 160.0f, true}));  // sliding backwards, turned

// Frames of 1/32 s, so tenths of a second of counting are exact.
class DriftCounterTest : public TrickTest {
protected:
    static constexpr float Step = 1.0f / 32.0f;
    // Eight frames at this step. A counter the viewer has given up lives on that long.
    static constexpr float RemovalClip = 0.25f;

    void SetUp() override {
        TrickTest::SetUp();
        runtime->SetFrameStep(Step);
        engine::PhysicsWorld::Install(*runtime);
        SetSlide(*car, 50.0f, 30.0f);  // a real slide, so the wheels' reports count
        engine::GameObject* hud = engine::GameObject::Create("Hud");
        hud->AddComponent<engine::ui::Canvas>();
        viewer = hud->AddComponent<DriftTimeTextViewer>();
        viewer->DriftTimeText = test_templates::DriftCounter(RemovalClip);
        Frames(1);
    }
    void Slide(Common::Drift value, int wheels = 1) {
        for (int i = 0; i < wheels; ++i) Publish<DriftMessageSimple>(value);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f)); }
    DriftTimeText* Counter() const {
        engine::GameObject* counter = viewer->counter();
        return counter ? counter->GetComponentInChildren<DriftTimeText>(true) : nullptr;
    }
    engine::ui::Text* CounterText() const { return Counter() ? Counter()->GetComponent<engine::ui::Text>() : nullptr; }

    DriftTimeTextViewer* viewer = nullptr;
};

// The number shown and scored is the tenths less 3 plus 1: 2.5 s counts 25 tenths and gives 23.
// Four End messages start one wait of 0.5 s, and the counter is scored once.
TEST_F(DriftCounterTest, FourWheelsOpenOneCounterAndTheirEndsRemoveItOnce) {
    Slide(Common::Drift::Start, 4);
    engine::GameObject* counter = viewer->counter();
    ASSERT_NE(counter, nullptr);
    Run(2.5f);
    EXPECT_EQ(Counter()->tenths(), 25);
    EXPECT_EQ(CounterText()->text(), "Sliding 23");
    EXPECT_TRUE(CounterText()->enabled());

    Slide(Common::Drift::End, 4);
    EXPECT_TRUE(viewer->IsCooling());
    // Fifteen frames, one short of the 0.5 s wait. The single frame after it completes the wait
    // and brings the points.
    Run(0.46875f);
    EXPECT_EQ(Points(ScoreType::Drifting), 0);
    Run(0.03125f);
    EXPECT_EQ(Points(ScoreType::Drifting), 23);
    EXPECT_EQ(scoreSounds, 1);
    EXPECT_EQ(viewer->counter(), nullptr);
    EXPECT_TRUE(texts.empty());  // the removal announces nothing

    // The viewer has already dropped the counter, but the object still exists. The Ref turns false
    // when the object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::GameObject> removed(counter);
    EXPECT_TRUE(removed);  // plays its removal first
    Run(RemovalClip + 2 * Step);
    EXPECT_FALSE(removed);
}

// The new Start comes 0.3125 s into the 0.5 s wait, so it cancels the wait and the same counter
// goes on from 10 tenths to 20.
TEST_F(DriftCounterTest, SlidingAgainWithinTheWaitKeepsThePausedCounter) {
    Slide(Common::Drift::Start);
    Run(1.0f);
    Slide(Common::Drift::End);
    engine::GameObject* counter = viewer->counter();
    Run(0.3125f);
    EXPECT_EQ(Counter()->tenths(), 10);  // paused by its own End
    Slide(Common::Drift::Start);
    EXPECT_FALSE(viewer->IsCooling());
    Run(1.0f);
    EXPECT_EQ(viewer->counter(), counter);
    EXPECT_EQ(Counter()->tenths(), 20);
    // Two seconds have now passed since the second Start, far beyond the cancelled wait, and still
    // nothing is scored.
    Run(1.0f);
    EXPECT_EQ(Points(ScoreType::Drifting), 0);
}

// Two frames make 0.0625 s, less than a tenth. Less 3 plus 1 would be negative here, but the score
// must stay at 0.
TEST_F(DriftCounterTest, CounterRemovedBeforeItShowsAddsNothing) {
    Slide(Common::Drift::Start);
    Run(0.0625f);
    EXPECT_FALSE(CounterText()->enabled());  // hidden below the threshold
    Slide(Common::Drift::End);
    Run(0.5f);
    EXPECT_EQ(viewer->counter(), nullptr);
    EXPECT_EQ(Points(ScoreType::Drifting), 0);
    EXPECT_EQ(scoreSounds, 1);  // the call is made, with 0 points
}

// The second in the air adds nothing: 5 tenths before the jump and 5 after the landing make 10.
// The slide itself is not ended, so no new Start is needed.
TEST_F(DriftCounterTest, AJumpPausesTheCountAndTheLandingResumesIt) {
    Slide(Common::Drift::Start);
    Run(0.5f);
    Wheels(W::AllStart);
    Run(1.0f);
    EXPECT_EQ(Counter()->tenths(), 5);
    Wheels(W::AllEnd);
    Run(0.5f);
    EXPECT_EQ(Counter()->tenths(), 10);
}

// Speed 6 keeps the slide and speed 5 ends it. The counter runs 1.0 s before the end and 0.5 s
// during the wait, so 15 tenths score 13.
TEST_F(DriftCounterTest, LowSpeedAndRepairEndTheSlide) {
    Slide(Common::Drift::Start);
    Run(1.0f);
    Publish<SpeedMessage>(6);
    EXPECT_FALSE(viewer->IsCooling());
    Publish<SpeedMessage>(5);
    EXPECT_TRUE(viewer->IsCooling());
    Run(0.5f);
    // The counter follows only slides and wheels: it counted on through the wait.
    EXPECT_EQ(Points(ScoreType::Drifting), 15 - 3 + 1);

    Slide(Common::Drift::Start);
    Run(0.5f);
    Publish<PowerUpMessage>(PowerUpMessageBody(Common::PowerUpType::PartFixRemoved));
    EXPECT_TRUE(viewer->IsCooling());
}

TEST_F(DriftCounterTest, TheWheelsSlippingOnACarPushedSidewaysCountNothing) {
    SetSlide(*car, 4.0f, 90.0f);  // shoved against a ramp at a crawl, the tyres scrubbing
    Slide(Common::Drift::Start, 4);
    Run(2.0f);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->tenths(), 0);
    EXPECT_FALSE(Counter()->GetComponent<engine::ui::Text>()->enabled()) << "no \"Sliding\" shows";
    SetSlide(*car, 50.0f, 30.0f);  // now it slides for real
    Run(1.0f);
    EXPECT_EQ(Counter()->tenths(), 10);
    Slide(Common::Drift::End, 4);
    Run(0.5f);
    EXPECT_EQ(Points(ScoreType::Drifting), 10 - 3 + 1);
}

// An End message would pause the counter, so low speed is used to end the slide. The text pointer
// is taken while the viewer still holds the counter.
TEST_F(DriftCounterTest, ARemovedCounterStillSlidingCountsOnWhileItsClipPlays) {
    Slide(Common::Drift::Start);
    Run(1.0f);
    engine::GameObject* counter = viewer->counter();
    DriftTimeText* text = Counter();
    Publish<SpeedMessage>(3);  // ends the slide for the viewer only: the counter still runs
    Run(0.5f);
    ASSERT_EQ(viewer->counter(), nullptr);
    EXPECT_EQ(Points(ScoreType::Drifting), 15 - 3 + 1);  // taken at the removal
    engine::Ref<engine::GameObject> removed(counter);
    ASSERT_TRUE(removed);
    // Four frames, half of the removal clip, so the object is still alive to be read. The count
    // reaches 1.625 s, which is 16 tenths and shows 14, while the score keeps the 13 taken
    // earlier.
    Run(0.125f);
    EXPECT_EQ(text->tenths(), 16);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->text(), "Sliding 14");
    EXPECT_EQ(Points(ScoreType::Drifting), 15 - 3 + 1);  // nothing more is added
}

// The count keeps its number in every language, and a change of language while the car
// slides shows at once.
TEST_F(DriftCounterTest, TheCounterCountsInTheChosenLanguage) {
    using engine::services::Localization;
    // The viewer already exists here, but the table and locale are set before the slide opens a
    // counter.
    Localization::Settings settings;
    settings.initializationTicks = 0;
    settings.startupLocale = "es";
    Localization::ResetForTests(settings);
    Localization::Instance().SetTable("es", {{DriftTimeText::CounterPhrase, "Derrapando {Count}"}});
    Slide(Common::Drift::Start);
    Run(2.5f);
    EXPECT_EQ(CounterText()->text(), "Derrapando 23");
    // No frame runs between the switch and the check, so the text must change within the call
    // itself.
    ASSERT_TRUE(Localization::Instance().SetSelectedLocale("en"));
    EXPECT_EQ(CounterText()->text(), "Sliding 23");
    Localization::ResetForTests();
}

TEST_F(DriftCounterTest, DeathAddsTheCounterAtOnceAndLaterSlidesAreIgnored) {
    Slide(Common::Drift::Start);
    Run(2.0f);
    manager->SetGameState(States::Dead);
    Publish<BodyPartKillMessage>(Common::BodyPartKillType::ForceKill);
    EXPECT_NE(viewer->counter(), nullptr);
    Publish<BodyPartKillMessage>(Common::BodyPartKillType::PlayerDead);
    EXPECT_EQ(Points(ScoreType::Drifting), 20 - 3 + 1);
    EXPECT_EQ(viewer->counter(), nullptr);
    // Neither message may bring a counter back after death. The Start is the one that would
    // otherwise open it.
    Slide(Common::Drift::End);
    Slide(Common::Drift::Start);
    EXPECT_EQ(viewer->counter(), nullptr);
}

}  // namespace
