/*
 * Drives a spawned car frame by frame with injected axes, published messages and game-state
 * changes, then reads the outcome from the wheel colliders, the rigidbody and the controller. The
 * usual order is to spawn the car, start the run, let about 0.3 s pass so that the 0.1 s hand
 * brake has let go, set an input, step at least one frame and compare. Which input counts depends
 * on the platform: axes on the desktop, turn buttons on the phones. Messages are handled while
 * they are published, but their effect on the wheels is read a frame later.
 */
#include <cmath>
#include <functional>

#include "CarTestScene.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpeedMessage.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;
using Tarnwick::Common;
using namespace Tarnwick::Messages;

class VehicleControllerTest : public CarScene {
protected:
    // Goes through the messenger, not straight to the controller. A turn button stays in force
    // until the other one or None replaces it, so a test that needs straight wheels again must
    // press None.
    void Press(Common::ButtonType button) { manager->Messenger().Publish(ButtonEventMessage(manager, button)); }
    // Degrees at the left front wheel, negative to the left. It speaks for the whole front axle as
    // long as that wheel is attached.
    float FrontSteer() const { return Wheel("WheelFL")->steerAngle(); }
};

TEST_F(VehicleControllerTest, HandBrakeHoldsTheCarUntilTheStartSequenceReleasesIt) {
    // Listening starts before the car exists, so a speed sent while spawning would be caught too.
    Recorder<SpeedMessage> speeds(*manager);
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 0);
    // A reference of the test's own, which turns false once the object is destroyed. That is how
    // the end of this test can tell destroyed from merely switched off.
    engine::Ref<engine::GameObject> stabilizer = controller->Stabilizer;
    ASSERT_TRUE(stabilizer);
    input->InjectAxis("Vertical", 1.0f);  // nobody drives before the run
    runtime.RunFor(2.0f);

    EXPECT_TRUE(controller->Handbrake());
    // The full throttle injected above must not get through: all four wheels, driven or not, carry
    // the hand brake's torque and the same tiny motor torque.
    for (const char* name : content::car::kWheelNames) {
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque(), controller->HandbrakeFroce()) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->motorTorque(), 0.0001f) << name;
    }
    EXPECT_LT(SpeedKmh(), 0.1f);
    EXPECT_EQ(speeds.size(), 0u);
    for (const auto& exhaust : controller->ExhaustParticles) EXPECT_EQ(exhaust->emission().rateOverTime, 0.0f);

    StartRun();
    const float start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !controller->Handbrake(); }, 1.0f));
    // Time moves in whole frames, so the 0.1 s delay is accepted anywhere from 0.079 to 0.121 s.
    EXPECT_NEAR(engine::Time::time() - start, 0.1f, 0.021f);
    // At this point the stabilizer may still exist as long as it is inactive; the next frame must
    // remove it for good.
    EXPECT_FALSE(stabilizer.Get() && stabilizer->activeSelf());
    runtime.Frame();
    EXPECT_FALSE(stabilizer) << "the stabilizer is destroyed with the hand brake's release";
    for (const char* name : content::car::kWheelNames) EXPECT_EQ(Wheel(name)->brakeTorque(), 0.0f) << name;
    runtime.RunFor(0.5f);
    EXPECT_GT(SpeedKmh(), 5.0f);
    EXPECT_FALSE(controller->AutoThrottle()) << "the desktop never drives itself";
    for (const auto& exhaust : controller->ExhaustParticles) {
        EXPECT_TRUE(exhaust->isPlaying());
        EXPECT_GT(exhaust->emission().rateOverTime, 30.0f);
    }
}

TEST_F(VehicleControllerTest, CarCreatedDuringARunStartsAtOnce) {
    // The state has to be set before the car is spawned: the controller then finds a run already
    // going and needs no StartRun.
    manager->SetGameState(States::Running);  // a replacement car at a repair power-up
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 1);
    EXPECT_TRUE(controller->Handbrake());
    const float start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !controller->Handbrake(); }, 0.5f)) << "no countdown message needed";
    EXPECT_NEAR(engine::Time::time() - start, 0.1f, 0.021f);
    EXPECT_FALSE(controller->Stabilizer.Get() && controller->Stabilizer->activeSelf());
}

TEST_F(VehicleControllerTest, EnablingConfiguresTheWheelsSubStepping) {
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 1);
    // The first pass compares with the controller's own fields, so it holds for whatever defaults
    // they have.
    for (const char* name : content::car::kWheelNames) {
        EXPECT_FLOAT_EQ(Wheel(name)->criticalSpeed(), controller->criticalSpeed) << name;
        EXPECT_EQ(Wheel(name)->stepsBelow(), controller->stepsBelow) << name;
        EXPECT_EQ(Wheel(name)->stepsAbove(), controller->stepsAbove) << name;
    }
    controller->criticalSpeed = 8.0f;
    controller->stepsBelow = 3;
    controller->stepsAbove = 2;
    // The wheels get these numbers when the component is enabled, so a change to the fields needs
    // this off and on before the wheels show it.
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    for (const char* name : content::car::kWheelNames) {
        EXPECT_FLOAT_EQ(Wheel(name)->criticalSpeed(), 8.0f) << name;
        EXPECT_EQ(Wheel(name)->stepsBelow(), 3) << name;
        EXPECT_EQ(Wheel(name)->stepsAbove(), 2) << name;
    }
}

TEST_F(VehicleControllerTest, DesktopAxesGiveOnlyFullThrottleAndFullLock) {
    SpawnCar(CarTestTrack::StraightStart);
    StartRun();
    runtime.RunFor(0.3f);
    struct Case {
        float vertical, horizontal;
        int throttle;
        float steer;  // degrees
    };
    // Throttle needs the full axis: 1.0 gives 1, but 0.99 gives 0. Steering needs more than 0.1:
    // at 0.1 the wheels stay straight, at 0.11 they already stand at the full 30 degrees. The same
    // car runs through all rows, so a row expecting 0 after one that drove or steered also proves
    // that the earlier value is dropped.
    const Case cases[] = {
        {1.0f, 0.0f, 1, 0.0f},    {0.99f, 0.0f, 0, 0.0f},  {-1.0f, 0.0f, -1, 0.0f}, {-0.99f, 0.0f, 0, 0.0f},
        {0.0f, 0.05f, 0, 0.0f},   {0.0f, 0.1f, 0, 0.0f},   {0.0f, 0.11f, 0, 30.0f}, {0.0f, 0.5f, 0, 30.0f},
        {0.0f, -0.5f, 0, -30.0f}, {0.0f, -1.0f, 0, -30.0f},
    };
    for (const Case& c : cases) {
        input->InjectAxis("Vertical", c.vertical);
        input->InjectAxis("Horizontal", c.horizontal);
        runtime.RunFrames(2);
        EXPECT_EQ(controller->throttle(), c.throttle) << c.vertical;
        EXPECT_FLOAT_EQ(controller->Steering(), c.steer) << c.horizontal;
        EXPECT_FLOAT_EQ(FrontSteer(), c.steer) << c.horizontal;
        EXPECT_FLOAT_EQ(Wheel("WheelRL")->steerAngle(), 0.0f) << "the rear axle never steers";
        const float rearTorque = Wheel("WheelRR")->motorTorque();
        // Together with the next check this pins the sign: with throttle 0 both comparisons must
        // be false, which leaves a torque of exactly 0.
        EXPECT_EQ(rearTorque > 0.0f, c.throttle > 0);
        EXPECT_EQ(rearTorque < 0.0f, c.throttle < 0);
        EXPECT_EQ(Wheel("WheelFR")->motorTorque(), 0.0f) << "the front axle is not driven";
    }
}

TEST_F(VehicleControllerTest, ThrottleAndSteeringDriveTheCarRoundToTheRight) {
    SpawnCar(CarTestTrack::StraightStart);
    StartRun();
    input->InjectAxis("Vertical", 1.0f);
    runtime.RunFor(2.0f);
    const glm::vec3 afterStraight = car->transform()->position();
    EXPECT_GT(afterStraight.z - CarTestTrack::StraightStart.z, 5.0f);
    EXPECT_NEAR(afterStraight.x, CarTestTrack::StraightStart.x, 0.5f);
    input->InjectAxis("Horizontal", 1.0f);
    runtime.RunFor(0.5f);
    const glm::vec3 heading = car->transform()->forward();
    // The forward vector has length 1, so 0.2 along X is a turn of about 11.5 degrees from the
    // starting direction +Z.
    EXPECT_GT(heading.x, 0.2f) << "positive steering turns right (+X)";
}

// Reads the car's spin in the physics step, after the controller's hold and before the
// simulation moves anything (it is created after the car, so it runs after it).
class SpinProbe : public engine::Behaviour {
public:
    // Must be set before the next physics step, because FixedUpdate uses it unchecked.
    engine::Rigidbody* body = nullptr;
    glm::vec3 spin{0.0f};
    // Overwrites the value at every step, so after a frame the latest step's spin is left to
    // compare.
    void FixedUpdate() override { spin = body->angularVelocity(); }
};

TEST_F(VehicleControllerTest, YawHoldStopsTurningUnlessTheDriverSteers) {
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 1);
    auto* probe = engine::GameObject::Create("SpinProbe")->AddComponent<SpinProbe>();
    probe->body = carBody;
    StartRun();
    // Spin about all three axes, so the test can see that the hold clears only the yaw, y, and
    // keeps x and z.
    const glm::vec3 spin(0.4f, 3.0f, -0.3f);
    struct Case {
        engine::RuntimePlatform platform;
        float axis;
        Common::ButtonType button;
        bool held;
    };
    // On the desktop 0.1 still counts as not steering, as it does for the wheels. On Android a
    // full axis leaves the yaw held and only a turn button frees it.
    const Case cases[] = {
        {engine::RuntimePlatform::LinuxPlayer, 0.0f, Common::ButtonType::None, true},
        {engine::RuntimePlatform::LinuxPlayer, 0.1f, Common::ButtonType::None, true},
        {engine::RuntimePlatform::LinuxPlayer, -0.1f, Common::ButtonType::None, true},
        {engine::RuntimePlatform::LinuxPlayer, 0.5f, Common::ButtonType::None, false},
        {engine::RuntimePlatform::LinuxPlayer, -1.0f, Common::ButtonType::None, false},
        {engine::RuntimePlatform::Android, 0.0f, Common::ButtonType::Left, false},
        {engine::RuntimePlatform::Android, 0.0f, Common::ButtonType::Right, false},
        {engine::RuntimePlatform::Android, 1.0f, Common::ButtonType::None, true},
        {engine::RuntimePlatform::IPhonePlayer, 0.0f, Common::ButtonType::None, true},
    };
    for (const Case& c : cases) {
        // One car goes through all the platforms, so the controller has to look at the platform
        // while running; a choice remembered from the spawn would fail here.
        engine::Application::SetPlatform(c.platform);
        input->InjectAxis("Horizontal", c.axis);
        // Also sends None where the case has no button, which clears the Left or Right of the case
        // before.
        Press(c.button);
        runtime.Frame();  // the axis value arrives
        // Set only after the input frame, so the next frame's physics starts from exactly this
        // spin with the steering already known.
        carBody->SetAngularVelocity(spin);
        runtime.Frame();
        const std::string label = std::to_string(static_cast<int>(c.platform)) + " axis " + std::to_string(c.axis);
        EXPECT_FLOAT_EQ(probe->spin.y, c.held ? 0.0f : spin.y) << label;
        EXPECT_FLOAT_EQ(probe->spin.x, spin.x) << "rolls and pitches are untouched: " << label;
        EXPECT_FLOAT_EQ(probe->spin.z, spin.z) << label;
    }
}

class PhoneSteering : public VehicleControllerTest, public ::testing::WithParamInterface<engine::RuntimePlatform> {};

TEST_P(PhoneSteering, TurnButtonsSteerFullLockAndOnlyAndroidDrivesItself) {
    // Chosen before the car is spawned, so the controller sees the phone from its first moment.
    engine::Application::SetPlatform(GetParam());
    SpawnCar(CarTestTrack::StraightStart);
    Press(Common::ButtonType::Left);  // before the run: ignored
    EXPECT_EQ(controller->TurnWheelState, Common::ButtonType::None);
    StartRun();
    runtime.RunFor(0.3f);
    // The Left pressed before the run must not come back once the run starts.
    EXPECT_FLOAT_EQ(FrontSteer(), 0.0f);

    const bool android = GetParam() == engine::RuntimePlatform::Android;
    EXPECT_EQ(controller->AutoThrottle(), android);
    // No throttle was injected: Android drives off by itself, while the iPhone stays at 0.
    EXPECT_EQ(controller->throttle(), android ? 1 : 0);
    input->InjectAxis("Horizontal", 1.0f);  // the axis means nothing on a phone
    Press(Common::ButtonType::Left);
    runtime.Frame();
    // The axis alone would ask for +30, so -30 shows that the button decides.
    EXPECT_FLOAT_EQ(controller->Steering(), -30.0f);
    EXPECT_FLOAT_EQ(FrontSteer(), -30.0f);
    EXPECT_TRUE(controller->IsSteeringLeft());
    Press(Common::ButtonType::Right);
    runtime.Frame();
    EXPECT_FLOAT_EQ(FrontSteer(), 30.0f);
    Press(Common::ButtonType::BoostFinished);  // other buttons leave the steering alone
    runtime.Frame();
    EXPECT_FLOAT_EQ(FrontSteer(), 30.0f);
    Press(Common::ButtonType::None);
    runtime.Frame();
    EXPECT_FLOAT_EQ(FrontSteer(), 0.0f) << "released: straight at once";
    EXPECT_FALSE(controller->IsSteering());

    runtime.RunFor(1.0f);
    if (android) {
        EXPECT_GT(SpeedKmh(), 10.0f);
    } else {
        EXPECT_LT(SpeedKmh(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, PhoneSteering,
                         ::testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer),
                         [](const ::testing::TestParamInfo<engine::RuntimePlatform>& info) {
                             // The returned text becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return info.param == engine::RuntimePlatform::Android ? "Android" : "iOS";
                         });

TEST_F(VehicleControllerTest, SpeedIsPublishedEveryFrameOfARunInWholeKmh) {
    Recorder<SpeedMessage> speeds(*manager);
    SpawnCar(CarTestTrack::StraightStart);
    EXPECT_EQ(speeds.size(), 0u);
    StartRun();
    input->InjectAxis("Vertical", 1.0f);
    for (int frame = 1; frame <= 150; ++frame) {
        runtime.Frame();
        // Stops the test if a message is missing, as back() below needs an entry. It also proves
        // exactly one message a frame.
        ASSERT_EQ(speeds.size(), static_cast<std::size_t>(frame));
        EXPECT_EQ(speeds.entries.back().frame, engine::Time::frameCount());
        // Metres per second times 3.6, cut off and not rounded: 2.7 m/s is 9.72 km/h and is
        // published as 9.
        EXPECT_EQ(speeds.entries.back().value, static_cast<int>(glm::length(carBody->velocity()) * 3.6f));
    }
    EXPECT_GT(speeds.entries.back().value, 30);
    manager->SetGameState(States::Dead);
    runtime.RunFrames(10);
    EXPECT_EQ(speeds.size(), 150u) << "no speed outside a run";
}

TEST_F(VehicleControllerTest, BoostAddsForwardTorqueEvenWhileReversing) {
    SpawnCar(CarTestTrack::StraightStart);
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::Boost)));
    EXPECT_FALSE(controller->BoostSpeedEnabled()) << "ignored before the run";
    StartRun();
    runtime.RunFor(0.3f);
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::Boost)));
    ASSERT_TRUE(controller->BoostSpeedEnabled());
    // Sets the throttle to -1 without any axis input.
    controller->RequestReverse();
    runtime.Frame();
    ASSERT_EQ(controller->throttle(), -1);
    const float speed = controller->Speed();
    // The engine's share is halved between the two driven wheels, while each wheel gets the boost
    // curve's full value. If the motor curve gave 100, the engine would add 16 * 100 * -1 / 2 =
    // -800 to a wheel. The speed is read after the frame that set the torque, hence the tolerance
    // of 1.
    const float expected = 16.0f * controller->MotorTorque().Evaluate(speed) * -1.0f / 2.0f +
                           controller->BoostCurve().Evaluate(speed);
    EXPECT_NEAR(Wheel("WheelRL")->motorTorque(), expected, 1.0f);
    // A positive sum: the boost outweighs the reversing engine and pushes forward.
    EXPECT_GT(Wheel("WheelRL")->motorTorque(), 4000.0f);
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::BoostEnd)));
    EXPECT_FALSE(controller->BoostSpeedEnabled());
}

TEST_F(VehicleControllerTest, DetachedWheelNoLongerCountsForGroundingOrSteers) {
    SpawnCar(CarTestTrack::StraightStart);
    StartRun();
    runtime.RunFor(0.3f);
    EXPECT_TRUE(controller->IsGrounded());
    engine::WheelCollider* torn = Wheel("WheelFL");
    // Leaving the car's hierarchy is all that marks the wheel as lost here; no message is sent.
    torn->transform()->SetParent(nullptr);  // it hangs where it was, acting on nothing
    input->InjectAxis("Horizontal", 1.0f);
    runtime.RunFrames(3);
    EXPECT_TRUE(controller->IsGrounded()) << "the three wheels left stand on the ground";
    EXPECT_FLOAT_EQ(torn->steerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(Wheel("WheelFR")->steerAngle(), 30.0f);

    // Thrown up: the remaining wheels leave the ground.
    for (auto* rb : car->GetComponentsInChildren<engine::Rigidbody>(true)) rb->SetVelocity({0.0f, 4.0f, 0.0f});
    runtime.RunFrames(10);
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(VehicleControllerTest, SidewaysGripFallsBackThreeSecondsAfterTheLastSteering) {
    SpawnCar(CarTestTrack::StraightStart);
    // A curve of 3 at standstill and 1 from 1 km/h on, whatever the template's tuning.
    controller->WheelSidewaysStiffness = engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 1.0f);
    StartRun();
    input->InjectAxis("Vertical", 1.0f);
    runtime.RunFor(4.0f);  // well past three seconds of real time without steering
    // Reads the collider anew at each call, so it shows the stiffness set by the latest frame.
    auto sideways = [&] { return Wheel("WheelRL")->sidewaysFriction().stiffness; };
    auto forward = [&] { return Wheel("WheelRR")->forwardFriction().stiffness; };
    // The car is well past 1 km/h by now, where the curve gives 1. The 3 shows that without recent
    // steering the curve is read at speed 0, not at the real speed.
    EXPECT_FLOAT_EQ(sideways(), 3.0f) << "the curve's value at standstill";
    EXPECT_FLOAT_EQ(forward(), 1.0f) << "the forward curve follows the speed";
    EXPECT_FLOAT_EQ(Wheel("WheelFL")->sidewaysFriction().stiffness, 1.0f) << "only the drive wheels change";
    input->InjectAxis("Horizontal", 1.0f);
    runtime.Frame();
    EXPECT_FLOAT_EQ(sideways(), 1.0f);
    input->InjectAxis("Horizontal", 0.0f);
    // Brackets the limit: 2.9 s after letting go the grip is still that of steering, at 3.1 s it
    // has fallen back.
    runtime.RunFor(2.9f);
    EXPECT_FLOAT_EQ(sideways(), 1.0f);
    runtime.RunFor(0.2f);
    EXPECT_FLOAT_EQ(sideways(), 3.0f);
}

TEST_F(VehicleControllerTest, SoftSteeringEasesInThroughTheCurveAndSnapsBack) {
    // Restores the game's hard steering whatever the test's outcome.
    struct SoftSteering {
        // The setting is static and shared by all tests of the process, so it is changed only for
        // the life of this object, which begins before the car is spawned.
        SoftSteering() { Common::Config::UseHardSteering = false; }
        ~SoftSteering() { Common::Config::UseHardSteering = true; }
    } soft;
    SpawnCar(CarTestTrack::StraightStart);
    StartRun();
    runtime.RunFor(0.3f);
    // Half the lock at full turn.
    controller->TurnInputCurve = engine::AnimationCurve::Linear(-1.0f, -0.5f, 1.0f, 0.5f);
    input->InjectAxis("Horizontal", 1.0f);
    float expected = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Frame();
        // From 0 towards 15 the wheel goes to 3, then 5.4, then 7.32 degrees. Steering() gives the
        // target at once; only the wheel lags behind.
        expected += (15.0f - expected) * 0.2f;  // a fifth of the way each frame
        EXPECT_FLOAT_EQ(controller->Steering(), 15.0f);
        EXPECT_NEAR(FrontSteer(), expected, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(Wheel("WheelFR")->steerAngle(), expected, 1e-4f);
    input->InjectAxis("Horizontal", 0.0f);
    // Fifty times the 0.2 share is 10, more than the whole way, so one frame ends at exactly 0
    // without swinging past it.
    runtime.Frame();
    EXPECT_FLOAT_EQ(FrontSteer(), 0.0f) << "fifty times quicker back to straight";
}

TEST_F(VehicleControllerTest, ResetPositionPutsTheCarBackAtRestWhereItStarted) {
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 1);
    const glm::vec3 spawn = car->transform()->position();
    StartRun();
    input->InjectAxis("Vertical", 1.0f);
    runtime.RunFor(2.0f);
    // Without real distance from the start, the check for the return would prove nothing.
    ASSERT_GT(glm::length(car->transform()->position() - spawn), 3.0f);
    // Throttle off before the reset, or the frame below would drive the car away from its start
    // again.
    input->InjectAxis("Vertical", 0.0f);
    controller->ResetPosition();
    // No frame has run since the reset, so the speeds must be cleared within the call itself.
    EXPECT_LT(glm::length(carBody->velocity()), 1e-4f);
    EXPECT_LT(glm::length(carBody->angularVelocity()), 1e-4f);
    runtime.Frame();  // the physics body moved with it, not only the transform
    EXPECT_LT(glm::length(car->transform()->position() - spawn), 0.1f);
}

TEST_F(VehicleControllerTest, DamagedOutsideARunOrOnceAPartIsLost) {
    SpawnCar(CarTestTrack::StraightStart);
    EXPECT_TRUE(controller->IsDamaged()) << "not running";
    StartRun();
    runtime.Frame();
    // This false in between is needed: it shows that the true below comes from the lost part and
    // not from the game state.
    EXPECT_FALSE(controller->IsDamaged());
    manager->Messenger().Publish(BodyPartMessageRemove(manager, "Hood"));
    EXPECT_TRUE(controller->IsDamaged());
}

TEST_F(VehicleControllerTest, EveryObjectOfTheCarCarriesThePlayerTag) {
    SpawnCar(CarTestTrack::StraightStart, 0.0f, 1);
    int objects = 0;
    // A std::function because the lambda calls itself by name; it captures by reference so that
    // all levels share one count.
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        ++objects;
        EXPECT_EQ(object.tag(), Common::TAG_PLAYER) << object.name();
        for (engine::Transform* child : object.transform()->children()) visit(*child->gameObject());
    };
    visit(*car);
    // Guards against an almost empty car, for which the tag checks would pass with little to look
    // at.
    EXPECT_GT(objects, 20);
    EXPECT_EQ(controller->wheels.size(), 4u);
    EXPECT_EQ(controller->turnWheels().size(), 2u);
    EXPECT_EQ(controller->driveWheels().size(), 2u);
}

}  // namespace
