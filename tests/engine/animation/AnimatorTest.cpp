/*
 * Checks how an animator steps through its states, using small ramp clips on a manual clock. The
 * fixture builds a fresh three-state controller for each of its tests. Each clip drives
 * localPosition.x over a range of its own (0 to 1, 10 to 20, 100 to 200), so one reading of x
 * tells both which state is playing and how far along it is. The 0.125 s frame step is exact in
 * binary floating point, so the expected values follow from simple sums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

// Keeps event names in the order they arrive, so a test can catch a repeated event as well as a
// missing one.
class EventLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnAnimationEvent(const std::string& name) override { calls.push_back(name); }
};

// The curve is a straight line from (0, from) to (length, to), so the expected x at time t is from
// + (to - from) * t / length.
std::shared_ptr<AnimationClip> Ramp(const std::string& name, float length, float from, float to,
                                    WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->wrapMode = mode;
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

// Frames of 1/8 s; a panel with an idle loop, an "in" state leading to idle, and an "out" state.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        services::Log::SetQuiet(true);
        controller = std::make_shared<AnimatorController>("panel");
        controller->AddState("Idle", Ramp("idle", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
        auto in = Ramp("in", 0.5f, 10.0f, 20.0f);
        // The event sits exactly on the clip's end, the point where the state also hands over to
        // Idle and an event could be dropped or fired twice.
        in->AddEvent(0.5f, "InDone");
        controller->AddState("Panel Animate In", in, 1.0f, "Idle");
        // Speed 2 plays this 1 s clip in 0.5 s, and without a next state it has nowhere to go when
        // it ends.
        controller->AddState("Panel Animate Out", Ramp("out", 1.0f, 100.0f, 200.0f), 2.0f);
        go = GameObject::Create("panel");
        log = go->AddComponent<EventLog>();
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // The quiet flag is static and would outlive the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { services::Log::SetQuiet(false); }
    float x() const { return go->transform()->localPosition().x; }

    // Members are built before SetUp runs, so the runtime already exists when GameObject::Create
    // is called there.
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.125f}};
    std::shared_ptr<AnimatorController> controller;
    GameObject* go = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorHash, IsCrc32OfTheName) {
    // 0xCBF43926 is the standard CRC-32 check value for these nine digits. It does not fit a
    // positive int, so the cast compares it as the negative number with the same bits.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndReportsItByNameAndPath) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Panel Animate In"));
    // The full path hash covers the layer name, a dot and the state name, not the state name
    // alone.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(info.loop);
    runtime.RunFrames(10);  // 1.25 s of a 1 s loop
    // normalizedTime keeps counting whole laps (1.25), while the pose uses only the part within
    // the lap (0.25).
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(x(), 0.25f);
}

TEST_F(AnimatorFixture, AStateWithANextStateMovesOnAtItsEndCarryingTheTimeLeft) {
    animator->Play("Panel Animate In");
    EXPECT_FLOAT_EQ(x(), 10.0f);  // first pose at once
    runtime.RunFrames(3);          // 0.375 s of 0.5
    EXPECT_EQ(animator->currentStateName(), "Panel Animate In");
    // 0.375 of 0.5 s is three quarters of the ramp: 10 + 0.75 * 10 = 17.5.
    EXPECT_FLOAT_EQ(x(), 17.5f);
    runtime.RunFrames(2);  // 0.625 s: 0.125 s into Idle
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(x(), 0.125f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"InDone"}));  // the end event of "in" fired once
}

TEST_F(AnimatorFixture, PlayKeepsACurrentStateGoingUnlessATimeIsGiven) {
    animator->Play("Panel Animate Out");
    runtime.RunFrames(2);  // speed 2: 0.5 s of clip
    EXPECT_FLOAT_EQ(x(), 150.0f);
    animator->Play("Panel Animate Out");  // no time: goes on
    runtime.Frame();
    // One more frame adds 0.125 * 2 = 0.25 s of clip, taking it from 0.5 to 0.75 s. A restart
    // would have given 125 instead.
    EXPECT_FLOAT_EQ(x(), 175.0f);
    animator->Play("Panel Animate Out", 0, 0.0f);  // from its start
    EXPECT_FLOAT_EQ(x(), 100.0f);
    runtime.RunFrames(8);  // past its end: the end pose holds, no next state
    EXPECT_FLOAT_EQ(x(), 200.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Panel Animate Out"));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorFixture, UnknownStatesChangeNothing) {
    animator->Play("Panel Animate In");
    // The count is read just before the bad call, so only a warning logged after this point
    // satisfies the check below.
    const auto warnings = services::Log::GetCounts().warning;
    animator->Play("Nope");
    EXPECT_EQ(animator->currentStateName(), "Panel Animate In");
    EXPECT_GT(services::Log::GetCounts().warning, warnings);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Idle")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nope")));
}

TEST_F(AnimatorFixture, UnscaledTimeRunsWhilePaused) {
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(4);
    Time::SetTimeScale(1.0f);
    // Four frames of 0.125 s move Idle to 0.5 even at time scale 0. The scale is static, so it is
    // restored before checking.
    EXPECT_FLOAT_EQ(x(), 0.5f);
}
