// The roll detectors, fed with rotations through the car's transform.

#include "TrickTestFixture.h"

#include <cmath>

#include "game/tricks/TrickAroundLoopRoll.h"
#include "game/tricks/TrickLoopRoll.h"
#include "game/tricks/TrickVerticalLoopRoll.h"

namespace {

using Tarnwick::Common;
using Tarnwick::Messages::DisplayTextMessageType;
using Tarnwick::UI::Tricks::TrickLoopRoll;
using Tarnwick::UI::Tricks::TrickVerticalLoopRoll;

class RollTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Rolls");
        roll = object->AddComponent<TrickLoopRoll>();
        pitch = object->AddComponent<TrickVerticalLoopRoll>();
        around = object->AddComponent<TrickAroundLoopRoll>();
        Frames(1);
    }
    // Turns the car about one axis from `from` to `to` degrees, `step` degrees a frame.
    void Turn(int axis, float from, float to, float step = 10.0f) {
        const float direction = to >= from ? 1.0f : -1.0f;
        for (float a = from; direction * (to - a) > -1e-3f; a += direction * step) {
            Pose(axis, a);
            Frames(1);
        }
    }
    void Pose(int axis, float degrees) {
        glm::vec3 euler(0.0f);
        euler[axis] = degrees;
        car->transform()->SetEulerAngles(euler);
    }
    int RightTexts(const std::string& text) const {
        int n = 0;
        for (const auto& t : texts) n += t.type == DisplayTextMessageType::DisplayTextMessageRight && t.message == text;
        return n;
    }

    static constexpr int X = 0, Y = 1, Z = 2;
    TrickLoopRoll* roll = nullptr;
    TrickVerticalLoopRoll* pitch = nullptr;
    TrickAroundLoopRoll* around = nullptr;
};

TEST_F(RollTest, RollIsMeasuredFromUpright) {
    Pose(Z, 20.0f);
    Wheels(W::LeftStart);
    Frames(1);
    EXPECT_TRUE(roll->isTracking());
    EXPECT_NEAR(roll->trackedRotation(), 20.0f, 1e-3f);
}

TEST_F(RollTest, RollCountsAtEightySevenPercentOfATurn) {
    struct Case {
        float degrees;
        int rolls;
    };
    for (const Case c : {Case{300.0f, 0}, Case{320.0f, 1}, Case{680.0f, 2}}) {
        SCOPED_TRACE(c.degrees);
        const int before = Points(ScoreType::Looping);
        texts.clear();
        Pose(Z, 0.0f);
        Wheels(W::RightStart);
        Turn(Z, 0.0f, c.degrees);
        Turn(Z, c.degrees, static_cast<float>(c.rolls) * 360.0f);  // settle upright (300 falls back)
        EXPECT_EQ(RightTexts("looping"), c.rolls);
        Seconds(0.5f);
        EXPECT_EQ(Points(ScoreType::Looping) - before, c.rolls * Common::Score::Looping);
        Seconds(6.0f);  // let the tracking end
        EXPECT_FALSE(roll->isTracking());
    }
}

TEST_F(RollTest, ATwoWheelStartCancelsThePendingRollScore) {
    Wheels(W::LeftStart);
    Turn(Z, 0.0f, 330.0f);
    EXPECT_EQ(RightTexts("looping"), 1);  // shown at once
    Wheels(W::LeftStart);                 // before the cool-down completes
    Seconds(1.0f);
    EXPECT_EQ(Points(ScoreType::Looping), 0);
}

TEST_F(RollTest, TrackingEndsFiveSecondsAfterTheLastBigRotation) {
    Wheels(W::LeftStart);
    Seconds(4.875f);
    EXPECT_TRUE(roll->isTracking());
    Seconds(0.125f);
    EXPECT_FALSE(roll->isTracking());
    Turn(Z, 0.0f, 360.0f);  // not counted: no start value since
    EXPECT_EQ(RightTexts("looping"), 0);

    // On the roof the unfinished rotation keeps the tracking alive.
    Wheels(W::RightStart);
    Turn(Z, 0.0f, 180.0f);
    Seconds(8.0f);
    EXPECT_TRUE(roll->isTracking());
}

TEST_F(RollTest, RollsInTheAirAfterALongTwoWheelRideBothCount) {
    // Tipped onto two wheels at 30 degrees (not enough to restart the timer), 3.5 s on
    // them, then a take-off and two rolls that end well past 5 s after the tip.
    Pose(Z, 30.0f);
    Wheels(W::LeftStart);
    Seconds(3.5f);
    ASSERT_TRUE(roll->isTracking());
    Wheels(W::AllStart);
    Turn(Z, 30.0f, 30.0f + 660.0f, 20.0f);  // about 4 s: rolls counted at 5.4 s and 7.4 s
    EXPECT_EQ(RightTexts("looping"), 2);
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Looping), 2 * Common::Score::Looping);
    EXPECT_TRUE(roll->isTracking());
    Seconds(5.0f);  // 40 degrees left over: the tracking ends on its one timer
    EXPECT_FALSE(roll->isTracking());
}

TEST_F(RollTest, PitchIsLimitedByTheEulerDecomposition) {
    Pose(X, 0.0f);
    Wheels(W::FrontStart);  // starts the pitch detector, not the roll one
    EXPECT_TRUE(pitch->isTracking());
    EXPECT_FALSE(roll->isTracking());
    Turn(X, 0.0f, 720.0f, 5.0f);  // two whole vertical loops
    EXPECT_LE(std::fabs(pitch->trackedRotation()), 90.5f);
    Seconds(1.0f);
    EXPECT_EQ(Points(ScoreType::Looping), 0);
    EXPECT_EQ(RightTexts("looping"), 0);
}

TEST_F(RollTest, WholeHeadingTurnsBetweenStartAndEndScoreOnce) {
    struct Case {
        float degrees;
        const char* text;  // nullptr: nothing
    };
    float heading = 0.0f;
    for (const Case c : {Case{350.0f, nullptr}, Case{370.0f, "ROUND AND AROUND"}, Case{-800.0f, "LOOPING AROUND X2"},
                         Case{1090.0f, "LOOPING AROUND X3"}}) {
        SCOPED_TRACE(c.degrees);
        texts.clear();
        const int before = Points(ScoreType::Rolling);
        Wheels(W::AllStart);
        Turn(Y, heading, heading + c.degrees);
        heading += c.degrees;
        Wheels(W::AllEnd);
        Seconds(0.5f);
        const int expected = c.text ? Common::Score::Looping : 0;
        EXPECT_EQ(Points(ScoreType::Rolling) - before, expected);
        if (c.text) {
            EXPECT_EQ(RightTexts(c.text), 1);
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

TEST_F(RollTest, TurningOnTheGroundBeforeTheTakeOffDoesNotCount) {
    Wheels(W::AllStart);
    Wheels(W::AllEnd);
    Turn(Y, 0.0f, 200.0f);
    Wheels(W::AllStart);  // records the heading again
    Turn(Y, 200.0f, 400.0f);
    Wheels(W::AllEnd);
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Rolling), 0);
    EXPECT_NEAR(around->turnedDegrees(), 0.0f, 1e-3f);
}

}  // namespace
