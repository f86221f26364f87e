/*
 * Steps rigid bodies through the physics world and checks the motion that results: falling,
 * sleeping, forces, drag, gravity, teleports and kinematic pushing. The tests build bodies with
 * MakeBox, configure them, advance whole steps through the fixture and then read back pose and
 * velocity. Where contact would disturb the result, bodies start high up with no ground built, and
 * most of those tests switch gravity off too. Several expected values follow from the fixed 0.02 s
 * step, so changing the step changes what they mean.
 */
#include <gtest/gtest.h>

#include "content/testworld/TestScenery.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

Rigidbody* MakeBox(const glm::vec3& position, float mass = 10.0f, const glm::vec3& size = glm::vec3(1.0f)) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>(size);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
}

// Moves a kinematic body along +X at a fixed speed, one MovePosition per step.
class Conveyor : public Behaviour {
public:
    glm::vec3 velocity{2.0f, 0.0f, 0.0f};
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        // The literal has to equal the fixture's kStep, since it turns a speed into one step's
        // displacement. The object must also carry a Rigidbody, as the pointer is used unchecked.
        body->MovePosition(body->position() + velocity * 0.02f);
    }
};

}  // namespace

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxFallsAndSettlesOnTheGround) {
    testworld::BuildFlatGround();
    Rigidbody* box = MakeBox({0.0f, 3.0f, 0.0f});
    // Under 9.81 m/s² half a second of free fall covers roughly 1.2 m, which takes the box from 3
    // to below 2 but not yet to the ground.
    Seconds(0.5f);
    EXPECT_LT(box->transform()->position().y, 2.0f);  // falling
    Seconds(3.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    Seconds(3.0f);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);

    // 500 N on 10 kg is 50 m/s², far more than gravity, so the box rises. The force alone must
    // wake it, before another step runs.
    box->AddForce({0.0f, 500.0f, 0.0f});
    EXPECT_FALSE(box->IsSleeping());
    Steps(1);
    EXPECT_GT(box->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s after one step from rest, for 2 units along X on 4 kg
    };
    // Force and Acceleration are scaled by the step, Force and Impulse are divided by the mass. On
    // 4 kg that gives 0.01, 0.04, 0.5 and 2 m/s in turn.
    const Case cases[] = {
        {ForceMode::Force, 2.0f / 4.0f * kStep},
        {ForceMode::Acceleration, 2.0f * kStep},
        {ForceMode::Impulse, 2.0f / 4.0f},
        {ForceMode::VelocityChange, 2.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Bodies of earlier cases stay in the world, so each new one is placed 10 m further along
        // X to keep them from touching.
        Rigidbody* body = MakeBox({x += 10.0f, 50.0f, 0.0f}, 4.0f);
        body->SetUseGravity(false);
        body->AddForce({2.0f, 0.0f, 0.0f}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        Steps(1);  // a continuous force acts over one step only
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, ForceOffCentreSpinsTheRightWay) {
    Rigidbody* body = MakeBox({0.0f, 50.0f, 0.0f}, 4.0f);
    body->SetUseGravity(false);
    // Pushing the top of the box toward +X turns it about -Z.
    body->AddForceAtPosition({100.0f, 0.0f, 0.0f}, body->worldCenterOfMass() + glm::vec3(0.0f, 0.5f, 0.0f));
    Steps(1);
    // The torque is arm cross force: (0, 0.5, 0) x (100, 0, 0) = (0, 0, -50), hence a negative z
    // and nothing about x.
    EXPECT_LT(body->angularVelocity().z, -0.1f);
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-5f);
    // The offset adds spin but takes nothing from the push: the velocity is still 100 / 4 * 0.02 =
    // 0.5 m/s.
    EXPECT_NEAR(body->velocity().x, 100.0f / 4.0f * kStep, 1e-4f);

    Rigidbody* frozen = MakeBox({5.0f, 50.0f, 0.0f}, 4.0f);
    frozen->SetUseGravity(false);
    frozen->SetConstraints(RigidbodyConstraints::FreezeRotation);
    frozen->AddForceAtPosition({100.0f, 0.0f, 0.0f}, frozen->worldCenterOfMass() + glm::vec3(0.0f, 0.5f, 0.0f));
    Steps(5);
    EXPECT_EQ(frozen->angularVelocity(), glm::vec3(0.0f));
    EXPECT_GT(frozen->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, DragSlowsByItsRate) {
    Rigidbody* body = MakeBox({0.0f, 50.0f, 0.0f});
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    // Drag multiplies the velocity by 1 - 0.02 in each of the 50 steps, leaving about 3.64 m/s.
    // The continuous formula 10 / e gives about 3.68, which is outside the tolerance.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f - 1.0f * kStep, 50.0f), 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    Rigidbody* body = MakeBox({0.0f, 50.0f, 0.0f});
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(2);
    body->transform()->SetPosition({100.0f, 20.0f, 0.0f});
    Steps(1);
    // The step starts from the written position and adds one step of travel at 1 m/s, giving
    // 100.02. The jump itself must not show up as velocity.
    EXPECT_NEAR(body->transform()->position().x, 100.0f + kStep, 1e-4f);
    EXPECT_NEAR(body->transform()->position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityComesFromTheWorld) {
    Rigidbody* body = MakeBox({0.0f, 50.0f, 0.0f});
    // Set after the body exists, so the change has to reach bodies already in the world.
    Physics::SetGravity({0.0f, -2.0f, 0.0f});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -2.0f, 0.0f));
    Seconds(1.0f);
    EXPECT_NEAR(body->velocity().y, -2.0f, 1e-3f);
    body->SetUseGravity(false);
    Seconds(1.0f);
    // Switching gravity off stops further acceleration but keeps the speed already gained.
    EXPECT_NEAR(body->velocity().y, -2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsPathAndPushesDynamicOnes) {
    testworld::BuildFlatGround();
    Rigidbody* pusher = MakeBox({-3.0f, 0.5f, 0.0f}, 50.0f);
    pusher->SetIsKinematic(true);
    pusher->gameObject()->AddComponent<Conveyor>();
    // The facing sides start 2 m apart, from -2.5 to -0.5, so the pusher arrives after about one
    // second and pushes for the other two.
    Rigidbody* crate = MakeBox({0.0f, 0.5f, 0.0f}, 5.0f);
    Seconds(3.0f);
    // 150 steps of 4 cm.
    EXPECT_NEAR(pusher->transform()->position().x, -3.0f + 150 * 0.04f, 1e-3f);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f);
    // Touching cubes have centres 1 m apart; 0.9 leaves a little room for overlap at the contact.
    EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
    EXPECT_GT(crate->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, MovePositionTeleportsADynamicBody) {
    Rigidbody* body = MakeBox({0.0f, 50.0f, 0.0f});
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->MovePosition({5.0f, 40.0f, 0.0f});
    body->MoveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Steps(1);
    // The velocity set earlier survives the move, so the step carries the body on from 5 to 5.02.
    EXPECT_NEAR(body->transform()->position().x, 5.0f + kStep, 1e-4f);
    EXPECT_NEAR(body->transform()->position().y, 40.0f, 1e-4f);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}
