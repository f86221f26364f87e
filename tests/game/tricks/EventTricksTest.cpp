// The loop-the-loop and dismember tricks: fixed scores, stacking against chaining.

#include "TrickTestFixture.h"

#include "game/core/messages/BodyPartMessageDisplay.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/tricks/BodyPartRemovedText.h"
#include "game/tricks/TrickLoopTheLoop.h"

namespace {

using Tarnwick::Common;

// Drives two trick components through the message hub and checks the session points and announced
// texts that come back. SetUp puts both on one object and runs a frame before a test publishes a
// trigger; the tests then move the manual clock past the delay before scoring. Loop completions
// each keep their own pending score, while part losses share one wait that a new loss restarts.
class EventTricksTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Tricks");
        object->AddComponent<TrickLoopTheLoop>();
        object->AddComponent<BodyPartRemovedText>();
        Frames(1);
    }
    void Loop(Common::RampLoopType type) { Publish<LoopTheLoopTriggerMessage>(type); }
    void PartLost() { Publish<Tarnwick::Messages::BodyPartMessageDisplay>(std::string()); }
};

// The completions are 0.25 s apart, and the second must not cancel or absorb the first. The start
// and end triggers around them add no points.
TEST_F(EventTricksTest, LoopCompletionsStackAndEachScores) {
    Loop(Common::RampLoopType::LoopStartEnter);
    Loop(Common::RampLoopType::LoopComplete);
    Seconds(0.25f);
    Loop(Common::RampLoopType::LoopComplete);
    Loop(Common::RampLoopType::LoopEndEnter);
    Seconds(1.0f);
    EXPECT_EQ(Points(ScoreType::LoopTheLoop), 2 * Common::Score::LoopTheLoop);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sweet", "sweet"}));
}

TEST_F(EventTricksTest, LoopScoresOutsideRunningWithoutAnnouncement) {
    manager->SetGameState(States::Dead);
    Loop(Common::RampLoopType::LoopComplete);
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::LoopTheLoop), Common::Score::LoopTheLoop);
    EXPECT_TRUE(texts.empty());
}

// Losses fall at 0, 0.125 and 0.375 s, so each restarts the 0.5 s wait before it runs out, and the
// single score comes at 0.875 s.
TEST_F(EventTricksTest, PartsLostCloseTogetherScoreOnce) {
    PartLost();
    Seconds(0.125f);
    PartLost();
    Seconds(0.25f);
    PartLost();
    Seconds(0.375f);
    EXPECT_EQ(Points(ScoreType::PartRemove), 0);  // the last loss restarted the wait
    Seconds(0.125f);
    EXPECT_EQ(Points(ScoreType::PartRemove), Common::Score::PartRemove);
    EXPECT_EQ(Messages(), std::vector<std::string>{"sweet"});

    PartLost();  // a later loss scores again
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::PartRemove), 2 * Common::Score::PartRemove);
}

TEST_F(EventTricksTest, PartsLostOutsideRunningAreIgnored) {
    manager->SetGameState(States::Dead);
    PartLost();
    Seconds(1.0f);
    EXPECT_EQ(Points(ScoreType::PartRemove), 0);
}

}  // namespace
