// Air time and two wheels: measured stretches, the threshold, chains and their scores.

#include "TrickTestFixture.h"

#include "game/tricks/AirTime.h"
#include "game/tricks/TrickTwoWheels.h"

namespace {

// Checks how time in the air and time on two wheels turn into points. Wheel messages open and
// close a stretch, and frames of 0.125 s add up to its exact length. A total above the threshold
// starts a 0.5 s cool-down, after which its whole seconds are scored once. A new stretch within
// the cool-down stops it and carries the time on, so two stretches end in one score call.
constexpr int Air = Tarnwick::Common::Score::Airtime;
constexpr int Wheels2 = Tarnwick::Common::Score::TwoWheels;

class AirTimeTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        airTime = engine::GameObject::Create("AirTime")->AddComponent<AirTime>();
        Frames(1);
    }
    // Returns with the landing just published and no frame run since, so a check right after it
    // sees the cool-down before any of it has passed.
    void Jump(float seconds) {
        Wheels(W::AllStart);
        Seconds(seconds);
        Wheels(W::AllEnd);
    }
    AirTime* airTime = nullptr;
};

// The threshold is exclusive: 1.0 s starts no cool-down, yet the amount stays for a later flight
// to build on.
TEST_F(AirTimeTest, FlightOfExactlyTheThresholdScoresNothingButIsKept) {
    Jump(1.0f);
    EXPECT_FALSE(airTime->IsCooling());
    EXPECT_EQ(airTime->totalAmount(), 1.0f);
    Seconds(2.0f);
    EXPECT_EQ(Points(ScoreType::Airtime), 0);
    EXPECT_TRUE(texts.empty());
}

TEST_F(AirTimeTest, PointsComeFromWholeSecondsOfTheCapturedAmount) {
    Jump(1.875f);
    EXPECT_TRUE(airTime->IsCooling());
    Seconds(0.375f);
    EXPECT_EQ(Points(ScoreType::Airtime), 0);
    Seconds(0.125f);
    EXPECT_EQ(Points(ScoreType::Airtime), Air * 1);
    EXPECT_EQ(Total(), Air * 1);
    EXPECT_EQ(scoreSounds, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"sweet"});
    EXPECT_EQ(airTime->totalAmount(), 0.0f);
}

TEST_F(AirTimeTest, ShortFlightIsAddedToTheNextScoredOne) {
    Jump(0.75f);  // below the threshold: no cool-down, its time stays
    Seconds(2.0f);
    // Alone, 1.5 s would give one point's worth; with the 0.75 s kept from before it makes 2.25 s,
    // so two.
    Jump(1.5f);
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Airtime), Air * 2);  // 2.25 s
}

TEST_F(AirTimeTest, TakeOffWithinTheCoolDownChainsTheFlights) {
    Jump(1.625f);
    Seconds(0.25f);
    Jump(1.25f);  // stops the first cool-down
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Airtime), Air * 2);  // 2.875 s, scored once
    // The points cannot prove the chaining, since 1.625 s and 1.25 s scored apart would also give
    // 1 + 1. The single score sound does.
    EXPECT_EQ(scoreSounds, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"sweet"});
}

TEST_F(AirTimeTest, AnyOtherValueEndsTheFlightAndPauseFreezesIt) {
    Wheels(W::AllStart);
    Seconds(0.5f);
    manager->SetGameState(States::Pause);
    Seconds(2.0f);  // no time counted, and messages are dropped
    // Had this landing been taken, the flight would have ended at 0.5 s, below the threshold.
    // Dropped, it lets the flight go on to 0.5 + 0.75 = 1.25 s.
    Wheels(W::AllEnd);
    EXPECT_EQ(airTime->airtime(), 0.5f);
    manager->SetGameState(States::Running);
    Seconds(0.75f);
    Wheels(W::LeftStart);  // landing on two wheels straight from the air
    EXPECT_TRUE(airTime->IsCooling());
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::Airtime), Air * 1);
}

class TrickTwoWheelsTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        twoWheels = engine::GameObject::Create("TwoWheels")->AddComponent<TrickTwoWheels>();
        airTime = engine::GameObject::Create("AirTime")->AddComponent<AirTime>();
        Frames(1);
    }
    TrickTwoWheels* twoWheels = nullptr;
    AirTime* airTime = nullptr;
};

TEST_F(TrickTwoWheelsTest, TakingOffFromTwoWheelsScoresTheStretchAndStartsTheFlight) {
    Wheels(W::RightStart);
    Seconds(2.5f);
    // One message does two jobs: it closes the two-wheel stretch and opens the flight, which is
    // why SetUp creates both components.
    Wheels(W::AllStart);
    EXPECT_TRUE(twoWheels->IsCooling());
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::TwoWheels), Wheels2 * 2);
    EXPECT_EQ(airTime->airtime(), 0.5f);
}

TEST_F(TrickTwoWheelsTest, WheeliesAndNoseDownsDoNotCount) {
    for (W start : {W::FrontStart, W::RearStart}) {
        Wheels(start);
        Seconds(2.0f);
        EXPECT_EQ(twoWheels->time(), 0.0f);
        Wheels(W::None);
    }
    Seconds(1.0f);
    EXPECT_EQ(Points(ScoreType::TwoWheels), 0);
}

TEST_F(TrickTwoWheelsTest, BackOnTwoWheelsWithinTheCoolDownChainsTheStretches) {
    Wheels(W::LeftStart);
    Seconds(1.25f);
    Wheels(W::LeftEnd);
    Wheels(W::AllEnd);
    Seconds(0.25f);
    Wheels(W::LeftStart);
    Seconds(1.5f);
    Wheels(W::LeftEnd);
    Wheels(W::AllEnd);
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::TwoWheels), Wheels2 * 2);  // 2.75 s
    // Here too, 1.25 s and 1.5 s scored apart would give the same points, so the sound count is
    // what shows one chained stretch.
    EXPECT_EQ(scoreSounds, 1);
}

}  // namespace
