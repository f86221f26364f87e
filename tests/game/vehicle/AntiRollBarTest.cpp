/*
 * Tests the wheel-contact messages and the kill orders of the anti-roll bar at two levels. The
 * first fixture sets ground contact by hand and calls the physics step itself, so the exact
 * sequence for each step can be written down. The second throws or drives the full car on the test
 * track and checks order, timing and position of the messages. Both collect messages with
 * recorders attached to the manager, so the place where a recorder is created in a test decides
 * which messages it can see.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CarTestScene.h"
#include "game/core/messages/BodyPartMessageDisplay.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;
using Tarnwick::Common;
using Tarnwick::Vehicle::AntiRollBar;
using namespace Tarnwick::Messages;
using W = Common::WheelOffGround;

// ---- the state machine, on wheels whose ground contact the test sets itself

class AntiRollBarStates : public CarScene {
protected:
    // A bare car with one or two axles; nothing simulates it, the test steps it.
    void BuildRig(bool twoAxles) {
        // Overwrites both pointers, so a test that builds several rigs has to destroy the old one
        // first.
        rig = engine::GameObject::Create("Rig");
        rigBar = rig->AddComponent<AntiRollBar>();
        // The wheels are made children of the rig because the tests tear a wheel off by clearing
        // its parent; a wheel without the parent would count as lost from the start.
        auto wheel = [&](const char* name) {
            engine::GameObject* w = engine::GameObject::Create(name);
            w->transform()->SetParent(rig->transform(), false);
            return w->AddComponent<engine::WheelCollider>();
        };
        // The front axle has to go in first: Step takes index 0 as the front and gives later axles
        // the rear names.
        AntiRollBar::Axle front;
        front.wheelLeft = wheel("FL");
        front.wheelRight = wheel("FR");
        rigBar->axles.push_back(front);
        if (twoAxles) {
            AntiRollBar::Axle rear;
            rear.wheelLeft = wheel("RL");
            rear.wheelRight = wheel("RR");
            rigBar->axles.push_back(rear);
        }
    }
    // One physics step with the wheels named in `off` off the ground.
    std::vector<W> Step(const std::string& off) {
        // Messages up to this count belong to earlier steps; only the ones after it are returned.
        const std::size_t before = messages->size();
        for (std::size_t a = 0; a < rigBar->axles.size(); ++a) {
            const bool front = a == 0;
            const std::string left = front ? "FL" : "RL";
            const std::string right = front ? "FR" : "RR";
            // Contact is true when the name does not occur in the string. With "FL RL" both left
            // wheels lose the ground and both right wheels keep it; an empty string puts the four
            // of them down.
            rigBar->axles[a].wheelLeft->SetSimulated(off.find(left) == std::string::npos, 0.5f, 0.0f);
            rigBar->axles[a].wheelRight->SetSimulated(off.find(right) == std::string::npos, 0.5f, 0.0f);
        }
        // Called directly and without a simulation, so one call to Step is exactly one evaluation
        // of the contacts.
        rigBar->FixedUpdate();
        std::vector<W> published;
        for (std::size_t i = before; i < messages->size(); ++i) published.push_back(messages->entries[i].value.messageType);
        return published;
    }

    void SetUp() override {
        CarScene::SetUp();
        // The recorder needs the manager, which is there only after the base set-up; that is why
        // it is held by pointer and not as a plain member.
        messages = std::make_unique<Recorder<WheelsOffGroundMessage>>(*manager);
    }

    engine::GameObject* rig = nullptr;
    AntiRollBar* rigBar = nullptr;
    std::unique_ptr<Recorder<WheelsOffGroundMessage>> messages;
};

TEST_F(AntiRollBarStates, EveryChangeOfContactPublishesItsSequence) {
    struct Case {
        const char* situation;
        std::vector<std::string> steps;        // wheels off the ground, per physics step
        std::vector<std::vector<W>> expected;  // published, per physics step
    };
    // A start is published when a whole pair leaves the ground. The end of a left or right pair is
    // followed by AllEnd in the same step, that of a front or rear pair is not, and None comes one
    // step after the end. A change straight from one start to another skips the end: a jump that
    // lands on the right wheels gives AllStart, then LeftStart. An empty inner list demands that
    // the step publishes nothing.
    const std::vector<Case> cases = {
        {"left wheels up, then down", {"FL RL", "", ""}, {{W::LeftStart}, {W::LeftEnd, W::AllEnd}, {W::None}}},
        {"right wheels up, then down", {"FR RR", "", ""}, {{W::RightStart}, {W::RightEnd, W::AllEnd}, {W::None}}},
        {"front wheels up, then down", {"FL FR", "", ""}, {{W::FrontStart}, {W::FrontEnd}, {W::None}}},
        {"rear wheels up, then down", {"RL RR", "", ""}, {{W::RearStart}, {W::RearEnd}, {W::None}}},
        {"jump, landing flat", {"FL FR RL RR", "FL FR RL RR", "", ""}, {{W::AllStart}, {}, {W::AllEnd}, {W::None}}},
        {"jump, landing on the right wheels first",
         {"FL FR RL RR", "FL RL", "", ""},
         {{W::AllStart}, {W::LeftStart}, {W::LeftEnd, W::AllEnd}, {W::None}}},
        {"onto the two left wheels, then taking off",
         {"FR RR", "FL FR RL RR", "", ""},
         {{W::RightStart}, {W::AllStart}, {W::AllEnd}, {W::None}}},
        {"one start to another, no end between", {"FL RL", "FL FR", "", ""}, {{W::LeftStart}, {W::FrontStart}, {W::FrontEnd}, {W::None}}},
        {"a single wheel up changes nothing", {"FL", "RR", ""}, {{}, {}, {}}},
    };
    for (const Case& c : cases) {
        BuildRig(true);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(Step(c.steps[i]), c.expected[i]) << c.situation << ", step " << i;
        }
        // The bar compares each step with the one before, so every case gets a new rig; the frame
        // lets the old one disappear first.
        engine::Destroy(rig);
        runtime.Frame();
    }
}

TEST_F(AntiRollBarStates, ASingleAxleIsBothFrontAndRear) {
    BuildRig(false);
    // With one axle, a single lifted wheel is already the whole left side, which on two axles
    // would publish nothing.
    EXPECT_EQ(Step("FL"), std::vector<W>{W::LeftStart});
    // Left, right, front and rear are complete together here, and only AllStart is reported.
    EXPECT_EQ(Step("FL FR"), std::vector<W>{W::AllStart});
    EXPECT_EQ(Step("FR"), std::vector<W>{W::RightStart});
    EXPECT_EQ(Step(""), (std::vector<W>{W::RightEnd, W::AllEnd}));
}

TEST_F(AntiRollBarStates, ATornOffWheelNeverCountsAsOffTheGround) {
    BuildRig(true);
    // Only the parent is cleared. The collider stays in the axle and Step goes on setting its
    // contact, so the bar itself has to leave it out.
    rigBar->axles[0].wheelLeft->transform()->SetParent(nullptr);
    // The left, front and full sets lack the torn-off wheel. The right and the rear pair are both
    // complete, and the right one is reported.
    EXPECT_EQ(Step("FL FR RL RR"), (std::vector<W>{W::RightStart}));
    // The right wheels are down again, which ends their sequence; the left pair cannot start one
    // in its place.
    EXPECT_EQ(Step("FL RL"), (std::vector<W>{W::RightEnd, W::AllEnd}));
    // The front pair cannot start either, so this step only brings the None that follows the end
    // before it.
    EXPECT_EQ(Step("FL FR"), std::vector<W>{W::None});
    EXPECT_EQ(Step("RL RR"), std::vector<W>{W::RearStart});
    // Goes over the messages of the whole test, so a forbidden start beside an expected message
    // would be noticed as well.
    for (const auto& e : messages->entries) {
        EXPECT_NE(e.value.messageType, W::LeftStart);
        EXPECT_NE(e.value.messageType, W::FrontStart);
        EXPECT_NE(e.value.messageType, W::AllStart);
    }
    EXPECT_TRUE(rigBar->axles[0].Alive) << "one wheel is left on the front axle";
}

TEST_F(AntiRollBarStates, AxlesThatDisagreeOrderAKillEveryStep) {
    BuildRig(true);
    Recorder<BodyPartKillMessage> kills(*manager);
    // One step with the wheels still attached, so that the losses below happen to a rig that has
    // already run.
    Step("");
    rigBar->axles[0].wheelLeft->transform()->SetParent(nullptr);
    Step("");
    EXPECT_EQ(kills.size(), 0u) << "one wheel left: the axle lives";
    rigBar->axles[0].wheelRight->transform()->SetParent(nullptr);
    // Three steps give three orders: the order is repeated for as long as one axle is dead and the
    // other alive, not sent once at the change.
    for (int i = 0; i < 3; ++i) Step("");
    EXPECT_FALSE(rigBar->axles[0].Alive);
    ASSERT_EQ(kills.size(), 3u);
    for (const auto& e : kills.entries) EXPECT_EQ(e.value, Common::BodyPartKillType::ForceKill);
    // With the rear axle gone too, the axles no longer differ, and the count stays at three.
    rigBar->axles[1].wheelLeft->transform()->SetParent(nullptr);
    rigBar->axles[1].wheelRight->transform()->SetParent(nullptr);
    Step("");
    EXPECT_EQ(kills.size(), 3u) << "all axles dead: they agree";
}

// ---- on the real car and the test track

class AntiRollBarTest : public CarScene {
protected:
    // Throws the whole car (body and parts alike) upwards.
    void Launch(float upSpeed) {
        for (auto* rb : car->GetComponentsInChildren<engine::Rigidbody>(true)) {
            // Adds to the present velocity instead of replacing it, so a moving car would keep its
            // course.
            rb->SetVelocity(rb->velocity() + glm::vec3(0.0f, upSpeed, 0.0f));
        }
    }
    // Reduces the entries to their types in the same order, so an index found in this list is also
    // valid in the recorder.
    static std::vector<W> Types(const Recorder<WheelsOffGroundMessage>& r) {
        std::vector<W> out;
        for (const auto& e : r.entries) out.push_back(e.value.messageType);
        return out;
    }
};

TEST_F(AntiRollBarTest, ThrownCarReportsAllWheelsUpThenDown) {
    SpawnCar(CarTestTrack::StraightStart);
    Recorder<WheelsOffGroundMessage> messages(*manager);
    // Under a gravity of 9.81 m/s² a throw at 4 m/s would last about 2 * 4 / 9.81 = 0.8 s, which
    // leaves a margin above the 0.5 s demanded below.
    Launch(4.0f);
    runtime.RunFor(2.0f);
    ASSERT_EQ(Types(messages), (std::vector<W>{W::AllStart, W::AllEnd, W::None})) << "also outside a run";
    EXPECT_GT(messages.entries[1].time - messages.entries[0].time, 0.5f) << "air time";
    EXPECT_EQ(messages.entries[2].step, messages.entries[1].step + 1) << "None follows in the next step";
    // The throw has no forward part, so the recorded position must still be near the starting
    // point.
    EXPECT_NEAR(messages.entries[0].value.position.z, CarTestTrack::StraightStart.z, 0.2f);
    EXPECT_GT(messages.entries[0].value.position.y, 0.0f) << "the car's position when it happened";
}

TEST_F(AntiRollBarTest, JumpOffTheRampGoesAirborneAndLands) {
    SpawnCar(CarTestTrack::RampStart);
    Recorder<WheelsOffGroundMessage> messages(*manager);
    StartRun();
    for (int i = 0; i < 300; ++i) {
        // Full throttle below 60 km/h and none above it holds the approach speed roughly steady,
        // so the jump does not depend on how long the car has been accelerating.
        input->InjectAxis("Vertical", SpeedKmh() < 60.0f ? 1.0f : 0.0f);
        runtime.Frame();
    }
    const std::vector<W> types = Types(messages);
    // Searched for instead of expected at the front, because pairs of wheels may report before the
    // whole car is in the air.
    const auto all = std::find(types.begin(), types.end(), W::AllStart);
    ASSERT_NE(all, types.end());
    const auto& start = messages.entries[static_cast<std::size_t>(all - types.begin())];
    EXPECT_GT(start.value.position.z, CarTestTrack::RampFoot.z + 6.0f) << "airborne at the ramp's lip";
    // The flight ends with whatever message comes next, be it AllEnd or the start of a pair, so
    // one has to exist before it is read.
    ASSERT_NE(all + 1, types.end());
    const auto& next = messages.entries[static_cast<std::size_t>(all - types.begin()) + 1];
    EXPECT_GT(next.time - start.time, 0.5f) << "a real jump";
    EXPECT_EQ(types.back(), W::None) << "back on four wheels";
    EXPECT_EQ(manager->GameState(), States::Running);
    EXPECT_TRUE(body->removedBodyParts.empty()) << "a clean landing tears nothing off";
}

TEST_F(AntiRollBarTest, SlopeUnderTheLeftWheelsTipsTheCarOntoTwoWheels) {
    SpawnCar(CarTestTrack::SlopeStart);
    Recorder<WheelsOffGroundMessage> messages(*manager);
    StartRun();
    for (int i = 0; i < 250; ++i) {
        // Held near 40 km/h in the same way as on the ramp, but slower.
        input->InjectAxis("Vertical", SpeedKmh() < 40.0f ? 1.0f : 0.0f);
        runtime.Frame();
    }
    const std::vector<W> types = Types(messages);
    ASSERT_NE(std::find(types.begin(), types.end(), W::LeftStart), types.end());
    const auto end = std::find(types.begin(), types.end(), W::LeftEnd);
    ASSERT_NE(end, types.end());
    // Turned into an index so that the step numbers of the neighbouring entries can be compared.
    const std::size_t i = static_cast<std::size_t>(end - types.begin());
    // Guards the two reads behind LeftEnd: a recording cut off too early fails here instead of
    // reading past the end.
    ASSERT_LT(i + 2, types.size());
    EXPECT_EQ(types[i + 1], W::AllEnd);
    EXPECT_EQ(messages.entries[i + 1].step, messages.entries[i].step) << "in the same step";
    EXPECT_EQ(types[i + 2], W::None);
    EXPECT_EQ(messages.entries[i + 2].step, messages.entries[i].step + 1);
}

TEST_F(AntiRollBarTest, CarMissingItsLeftFrontWheelReportsOnlyWhatItCan) {
    SpawnCar(CarTestTrack::StraightStart);
    Wheel("WheelFL")->transform()->SetParent(nullptr);
    runtime.RunFor(0.5f);  // settles onto the bare corner
    // Created only after the car has settled, so messages caused by the drop onto the bare corner
    // are not counted.
    Recorder<WheelsOffGroundMessage> messages(*manager);
    Launch(4.0f);
    runtime.RunFor(2.0f);
    const std::vector<W> types = Types(messages);
    ASSERT_FALSE(types.empty());
    // The same result as on the hand-set rig: without the left front wheel, the right pair is the
    // first one that can be complete.
    EXPECT_EQ(types.front(), W::RightStart);
    for (W type : types) {
        EXPECT_NE(type, W::LeftStart);
        EXPECT_NE(type, W::FrontStart);
        EXPECT_NE(type, W::AllStart);
    }
}

TEST_F(AntiRollBarTest, AxleLosingBothWheelsKillsTheCar) {
    SpawnCar(CarTestTrack::StraightStart);
    StartRun();
    runtime.RunFor(0.3f);
    // The recorders start after the car has stood for a moment, so they hold only what the lost
    // wheels cause.
    Recorder<BodyPartKillMessage> kills(*manager);
    Recorder<BodyPartMessageRemove> removes(*manager);
    Recorder<BodyPartMessageDisplay> displays(*manager);
    // The first wheel must not kill the car; this separates the loss of a wheel from the loss of
    // an axle.
    Wheel("WheelFL")->transform()->SetParent(nullptr);
    runtime.Frame();
    EXPECT_EQ(kills.size(), 0u) << "one wheel left: the axle lives";
    Wheel("WheelFR")->transform()->SetParent(nullptr);
    runtime.RunFrames(3);

    const std::vector<Common::BodyPartKillType> orders = kills.values();
    // Looks for ForceKill anywhere in the list, because the order may repeat and other kinds of
    // kill may stand beside it.
    EXPECT_NE(std::find(orders.begin(), orders.end(), Common::BodyPartKillType::ForceKill), orders.end());
    EXPECT_EQ(manager->GameState(), States::Dead);
    // Every part came off, so the rear wheels went too: the axles agree again.
    EXPECT_FALSE(bar->axles[0].Alive);
    EXPECT_FALSE(bar->axles[1].Alive);
    EXPECT_EQ(removes.size(), 8u) << "parts announced until fewer than a third remained";
    EXPECT_EQ(displays.size(), 0u) << "a forced kill shows no dismember text";
}

}  // namespace
