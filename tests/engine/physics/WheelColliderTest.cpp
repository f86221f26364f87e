// The test car on its wheel colliders: resting, driving, braking, steering, jumping,
// losing a wheel, and doing it all the same way twice.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "content/testworld/TestCar.h"
#include "content/testworld/TestScenery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;
using testworld::FrontLeft;
using testworld::FrontRight;
using testworld::RearLeft;
using testworld::RearRight;

namespace {

struct Car {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    glm::vec3 position() const { return root->transform()->position(); }
    glm::vec3 forward() const { return root->transform()->forward(); }
    float forwardSpeed() const { return glm::dot(body->velocity(), forward()); }
    void Drive(float rearTorque) {
        wheels[RearLeft]->SetMotorTorque(rearTorque);
        wheels[RearRight]->SetMotorTorque(rearTorque);
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
    }
    void Steer(float degrees) {
        wheels[FrontLeft]->SetSteerAngle(degrees);
        wheels[FrontRight]->SetSteerAngle(degrees);
    }
    int grounded() const {
        int n = 0;
        for (const WheelCollider* w : wheels) n += w->isGrounded() ? 1 : 0;
        return n;
    }
    WheelHit Hit(int wheel) const {
        WheelHit hit;
        wheels[static_cast<std::size_t>(wheel)]->GetGroundHit(hit);
        return hit;
    }
};

Car SpawnCar(const glm::vec3& position, float yawDegrees = 0.0f) {
    Car car;
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    car.root = Instantiate(testworld::MakeTestCarTemplate(), position, yaw);
    car.body = car.root->GetComponent<Rigidbody>();
    car.wheels = testworld::TestCarWheels(*car.root);
    return car;
}

// The car at rest on flat ground, settled.
class WheelColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        testworld::BuildFlatGround();
        car = SpawnCar({0.0f, testworld::TestCarRestHeight() + 0.05f, 0.0f});
        Seconds(2.0f);
    }
    Car car;
};

}  // namespace

TEST_F(WheelColliderTest, SettlesOnItsSuspensionWithoutCreeping) {
    EXPECT_EQ(car.grounded(), 4);
    // Each spring carries a quarter of the weight below its target.
    EXPECT_NEAR(car.position().y, testworld::TestCarRestHeight(), 0.01f);
    for (int w = 0; w < 4; ++w) EXPECT_NEAR(car.Hit(w).force, 1200.0f * 9.81f / 4.0f, 60.0f) << w;
    const glm::vec3 start = car.position();
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {  // 10 s
        Steps(1);
        fastest = std::max(fastest, glm::length(car.body->velocity()));
    }
    EXPECT_LT(glm::distance(car.position(), start), 0.005f);
    EXPECT_LT(fastest, 0.01f);  // no jitter either
    EXPECT_LT(std::fabs(car.wheels[RearLeft]->rpm()), 1.0f);
}

TEST_F(WheelColliderTest, AcceleratesStraightWithMotorTorque) {
    car.Drive(800.0f);
    Seconds(1.0f);
    // Driven wheels turn faster than the ground passes; free ones just roll.
    EXPECT_LT(car.Hit(RearLeft).forwardSlip, -0.05f);
    EXPECT_LT(car.Hit(RearRight).forwardSlip, -0.05f);
    EXPECT_NEAR(car.Hit(FrontLeft).forwardSlip, 0.0f, 0.02f);
    EXPECT_GT(car.wheels[RearLeft]->rpm(), 100.0f);
    Seconds(4.0f);
    EXPECT_GT(car.forwardSpeed() * 3.6f, 45.0f);
    EXPECT_GT(car.position().z, 25.0f);
    EXPECT_LT(std::fabs(car.position().x), 0.2f);
    EXPECT_EQ(car.grounded(), 4);
}

TEST_F(WheelColliderTest, BrakeTorqueStopsTheCarWithoutReversing) {
    car.Drive(800.0f);
    Seconds(4.0f);
    ASSERT_GT(car.forwardSpeed(), 10.0f);
    car.Drive(0.0f);
    car.Brake(1500.0f);
    Seconds(0.3f);
    EXPECT_GT(car.Hit(FrontLeft).forwardSlip, 0.5f);  // locked wheels slide forward over the ground
    float farthest = -1e9f;
    float lowestRpm = 1e9f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        farthest = std::max(farthest, car.position().z);
        for (const WheelCollider* w : car.wheels) lowestRpm = std::min(lowestRpm, w->rpm());
    }
    EXPECT_NEAR(car.forwardSpeed(), 0.0f, 0.01f);
    EXPECT_GE(lowestRpm, 0.0f);                          // the brakes never turned a wheel backwards
    EXPECT_GT(car.position().z, farthest - 0.02f);       // nor did the car roll back (it only rocks)
    EXPECT_EQ(car.wheels[FrontLeft]->rpm(), 0.0f);
    const glm::vec3 stopped = car.position();
    Seconds(2.0f);
    EXPECT_LT(glm::distance(car.position(), stopped), 0.005f);
}

TEST_F(WheelColliderTest, PositiveSteerTurnsRight) {
    car.Drive(600.0f);
    Seconds(2.0f);
    car.Steer(20.0f);
    Seconds(0.5f);
    // Turning right, the front tyres push the car to the right: their contact patches
    // slide left, a negative sideways slip.
    EXPECT_LT(car.Hit(FrontLeft).sidewaysSlip, -0.005f);
    EXPECT_LT(car.Hit(FrontRight).sidewaysSlip, -0.005f);
    Seconds(1.5f);
    const glm::vec3 heading = car.forward();
    EXPECT_GT(heading.x, 0.3f);  // turned toward +X, the car's right at the start
    EXPECT_GT(car.position().x, 1.0f);
    EXPECT_EQ(car.grounded(), 4);
}

TEST_F(WheelColliderTest, SidewaysSlipFollowsTheSlide) {
    // Shoved to the right, the contact patches slide right: positive sideways slip.
    car.body->SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(1);
    for (int w = 0; w < 4; ++w) EXPECT_GT(car.Hit(w).sidewaysSlip, 0.3f) << w;
    EXPECT_NEAR(car.Hit(FrontLeft).sidewaysDir.x, 1.0f, 1e-3f);
    EXPECT_NEAR(car.Hit(FrontLeft).forwardDir.z, 1.0f, 1e-3f);
    Seconds(2.0f);
    EXPECT_LT(std::fabs(car.body->velocity().x), 0.01f);  // and the tyres stop it
}

TEST_F(WheelColliderTest, WorldPoseHangsOnTheSuspensionWithSteerAndSpin) {
    WheelCollider& wheel = *car.wheels[FrontLeft];
    glm::vec3 position;
    glm::quat rotation;
    wheel.GetWorldPose(position, rotation);
    const glm::vec3 mount = wheel.transform()->TransformPoint(wheel.center());
    EXPECT_NEAR(mount.y - position.y, wheel.travel() * wheel.suspensionDistance(), 1e-4f);
    EXPECT_NEAR(position.y, wheel.radius(), 0.01f);  // the tyre touches the ground
    wheel.SetSteerAngle(30.0f);
    wheel.GetWorldPose(position, rotation);
    const glm::vec3 axle = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(axle.x, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(axle.z, -std::sin(glm::radians(30.0f)), 1e-4f);
}

TEST_F(WheelColliderTest, LeavesTheGroundOffTheRampAndLands) {
    testworld::BuildJumpRamp({0.0f, 0.0f, 20.0f}, 0.0f, 4.0f, 8.0f, 1.6f);
    car.body->SetVelocity({0.0f, 0.0f, 20.0f});
    car.Drive(300.0f);
    bool airborne = false;
    int airSteps = 0;
    bool landed = false;
    float lowestBody = 1e9f;
    for (int i = 0; i < 200; ++i) {  // 4 s
        Steps(1);
        if (car.grounded() == 0) {
            airborne = true;
            ++airSteps;
        } else if (airborne && car.grounded() == 4) {
            landed = true;
        }
        if (airborne) lowestBody = std::min(lowestBody, car.position().y);
    }
    EXPECT_TRUE(airborne);
    EXPECT_GT(airSteps, 10);
    EXPECT_TRUE(landed);
    EXPECT_GT(car.position().z, 40.0f);
    EXPECT_GT(car.root->transform()->up().y, 0.95f);  // back on its wheels
    EXPECT_GT(lowestBody, 0.3f);  // the bump stops kept the tyres out of the ground
    EXPECT_EQ(car.grounded(), 4);
}

TEST_F(WheelColliderTest, WheelTakenOffTheCarStopsCounting) {
    WheelCollider& wheel = *car.wheels[FrontLeft];
    wheel.transform()->SetParent(nullptr);
    Steps(1);
    EXPECT_FALSE(wheel.isGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheel.GetGroundHit(hit));
    EXPECT_EQ(wheel.body(), nullptr);
    Seconds(2.0f);
    // Without it the front left corner drops onto the ground.
    const glm::vec3 corner = car.root->transform()->TransformPoint({-0.8f, 0.0f, 1.3f});
    const glm::vec3 other = car.root->transform()->TransformPoint({0.8f, 0.0f, 1.3f});
    EXPECT_LT(corner.y, other.y - 0.1f);
    EXPECT_FALSE(wheel.isGrounded());

    // A disabled wheel on the car counts no more than a detached one.
    WheelCollider& rear = *car.wheels[RearRight];
    rear.SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(rear.isGrounded());
    EXPECT_EQ(rear.body(), nullptr);
}

TEST_F(WheelColliderTest, HoldsItsLineAt200KilometresAnHour) {
    car.body->SetVelocity(car.forward() * (200.0f / 3.6f));
    car.Drive(450.0f);  // about what holds the speed against the tyres' losses
    float lowestUp = 1.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowestUp = std::min(lowestUp, car.root->transform()->up().y);
    }
    EXPECT_GT(car.forwardSpeed() * 3.6f, 180.0f);
    EXPECT_GT(lowestUp, 0.99f);
    EXPECT_LT(std::fabs(car.position().x), 0.5f);
    EXPECT_EQ(car.grounded(), 4);
}

namespace {

// Three seconds of driving with a turn, from a fresh runtime each time.
std::vector<glm::vec3> DriveOnce() {
    Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    PhysicsWorld::Install(runtime);
    testworld::BuildFlatGround();
    Car car = SpawnCar({0.0f, testworld::TestCarRestHeight() + 0.05f, 0.0f}, 15.0f);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 150; ++i) {
        if (i == 20) car.Drive(700.0f);
        if (i == 80) car.Steer(-15.0f);
        runtime.Frame();
        path.push_back(car.position());
    }
    return path;
}

}  // namespace

TEST(WheelColliderRepeat, SameInputsGiveTheSameTrajectory) {
    const std::vector<glm::vec3> first = DriveOnce();
    const std::vector<glm::vec3> second = DriveOnce();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
    EXPECT_GT(glm::distance(first.front(), first.back()), 5.0f);
}
TEST_F(WheelColliderTest, BrakesHoldTheCarOnASlope) {
    // A 10° hill of its own, away from the flat ground.
    GameObject* hill = testworld::BuildWall({0.0f, 49.0f, 100.0f}, {20.0f, 2.0f, 40.0f});
    hill->transform()->SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    Car parked = SpawnCar({0.0f, 50.0f + testworld::TestCarRestHeight() + 0.2f, 100.0f});
    parked.root->transform()->SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    parked.Brake(500.0f);  // holds up to about 1.4 kN per wheel; the slope pulls about 0.5 kN
    Seconds(2.0f);
    const glm::vec3 start = parked.position();
    Seconds(5.0f);
    EXPECT_LT(glm::distance(parked.position(), start), 0.005f);
    EXPECT_EQ(parked.grounded(), 4);

    parked.Brake(0.0f);  // and rolls away once they let go
    Seconds(2.0f);
    EXPECT_GT(glm::distance(parked.position(), start), 1.0f);
}
