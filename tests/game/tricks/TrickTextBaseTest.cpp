// The cool-down of the trick base: announcement, score routine, chaining and stacking.

#include "TrickTestFixture.h"

#include "engine/core/Destroy.h"
#include "game/tricks/TrickTextBase.h"

namespace {

// Opens the protected operations and records what its score routine was given.
class ProbeTrick : public TrickTextBase {
public:
    using TrickTextBase::StartCoolDown;
    using TrickTextBase::StopCoolDown;
    using TrickTextBase::TotalAmount;
    using TrickTextBase::UpdatePlayer;
    using TrickTextBase::_playerCar;

    // Filled when a score routine begins to run, so an empty vector after StartCoolDown means that
    // the routine was created but not yet started.
    std::vector<int> scored;

    using TrickTextBase::AddScore;
    // A coroutine: writing the call in an argument list creates it, and the tests expect its body
    // to run only when the cool-down gets that far. The value is stored before the first wait, so
    // it shows in the same frame in which the routine starts.
    engine::Routine AddScore(int value) override {
        scored.push_back(value);
        engine::WaitForNextFrame nextFrame;
        co_await nextFrame;
    }
};

class TrickTextBaseTest : public TrickTest {
protected:
    void SetUp() override {
        TrickTest::SetUp();
        probe = engine::GameObject::Create("Probe")->AddComponent<ProbeTrick>();
        Frames(1);
    }
    ProbeTrick* probe = nullptr;
};

TEST_F(TrickTextBaseTest, CompletedCoolDownSaysSweetScoresAndClearsTheAmount) {
    probe->TotalAmount = 2.5f;
    probe->StartCoolDown("flying", probe->AddScore(7));
    EXPECT_TRUE(probe->IsCooling());
    // No duration is passed, so the default is what counts: still silent at 0.375 s, finished at
    // 0.375 + 0.125 = 0.5 s.
    Seconds(0.375f);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(probe->scored.empty());
    EXPECT_EQ(probe->TotalAmount, 2.5f);

    Seconds(0.125f);
    // The announced word is not the "flying" that was handed to StartCoolDown.
    EXPECT_EQ(Messages(), std::vector<std::string>{"sweet"});
    EXPECT_EQ(texts[0].type, Tarnwick::Messages::DisplayTextMessageType::DisplayTextMessage);
    EXPECT_EQ(probe->scored, std::vector<int>{7});
    EXPECT_EQ(probe->TotalAmount, 0.0f);
    EXPECT_FALSE(probe->IsCooling());
}

TEST_F(TrickTextBaseTest, EmptyMessageAnnouncesNothingButStillClearsAndScores) {
    probe->TotalAmount = 3.0f;
    probe->StartCoolDown(probe->AddScore(4), 0.25f);
    Seconds(0.25f);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(probe->scored, std::vector<int>{4});
    EXPECT_EQ(probe->TotalAmount, 0.0f);
}

TEST_F(TrickTextBaseTest, OutsideRunningTheCoolDownIsSilentButStillScores) {
    probe->TotalAmount = 1.0f;
    probe->StartCoolDown("flying", probe->AddScore(9));
    // The state changes after the cool-down has begun, so a check made only at its start would
    // still announce.
    manager->SetGameState(States::Dead);
    Seconds(0.5f);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(probe->scored, std::vector<int>{9});
    EXPECT_EQ(probe->TotalAmount, 0.0f);
}

TEST_F(TrickTextBaseTest, StoppedCoolDownDropsAnnouncementAndScoreAndKeepsTheAmount) {
    probe->StopCoolDown();  // idle: nothing to stop
    EXPECT_FALSE(probe->IsCooling());

    probe->TotalAmount = 1.5f;
    probe->StartCoolDown("flying", probe->AddScore(5));
    Seconds(0.25f);
    probe->StopCoolDown();
    EXPECT_FALSE(probe->IsCooling());
    // Well past the half second at which a cool-down that survived the stop would have finished.
    Seconds(1.0f);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(probe->scored.empty());
    EXPECT_EQ(probe->TotalAmount, 1.5f);
}

TEST_F(TrickTextBaseTest, StackedCoolDownsBothCompleteAndTheFirstClearsTheHandle) {
    probe->StartCoolDown("a", probe->AddScore(1));
    Seconds(0.25f);
    // The two waits overlap: the first runs from 0 to 0.5 s, the second from 0.25 to 0.75 s.
    probe->StartCoolDown("b", probe->AddScore(2));
    Seconds(0.25f);
    // The first has completed and cleared the handle although the second still waits.
    EXPECT_EQ(probe->scored, std::vector<int>{1});
    EXPECT_FALSE(probe->IsCooling());
    probe->StopCoolDown();  // no longer reaches the second
    // Reaches 0.75 s, where the second finishes in spite of the stop, because the handle was
    // already empty.
    Seconds(0.25f);
    EXPECT_EQ(probe->scored, (std::vector<int>{1, 2}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sweet", "sweet"}));
}

TEST_F(TrickTextBaseTest, DestroyedDetectorNeverCompletesItsCoolDown) {
    probe->StartCoolDown("flying", probe->AddScore(3));
    engine::Destroy(probe->gameObject());
    Seconds(1.0f);
    EXPECT_TRUE(texts.empty());
}

TEST_F(TrickTextBaseTest, UpdatePlayerFindsTheReplacementCar) {
    ASSERT_TRUE(probe->UpdatePlayer());
    EXPECT_EQ(probe->_playerCar.Get(), car);
    engine::Destroy(car);
    // The destruction needs this frame to take effect before the search for a player can fail.
    Frames(1);
    EXPECT_FALSE(probe->UpdatePlayer());
    engine::GameObject* second = engine::GameObject::Create("Car2");
    // The tag is what marks the new object as the player; it carries no vehicle components, so the
    // search must not depend on them.
    second->SetTag(Tarnwick::Common::TAG_PLAYER);
    ASSERT_TRUE(probe->UpdatePlayer());
    EXPECT_EQ(probe->_playerCar.Get(), second);
}

}  // namespace
