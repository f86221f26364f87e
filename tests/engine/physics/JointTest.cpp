#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsRecorder.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

// Adds a steady downward pull on its body every physics step.
class Puller : public Behaviour {
public:
    float newtons = 0.0f;
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0.0f, -newtons, 0.0f}); }
};

Rigidbody* MakeBlock(const glm::vec3& position, float mass, const glm::vec3& size = glm::vec3(0.5f)) {
    GameObject* go = GameObject::Create("Block");
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>(size);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
}

}  // namespace

// The break must not depend on how finely the world splits its steps.
class FixedJointBreak : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FixedJointBreak, HoldsBelowItsBreakForceAndBreaksOnceAbove) {
    world.SetSubsteps(GetParam());
    Rigidbody* block = MakeBlock({0.0f, 10.0f, 0.0f}, 10.0f);  // 98.1 N of weight
    auto* joint = block->gameObject()->AddComponent<FixedJoint>();
    joint->SetBreakForce(150.0f);
    auto* recorder = block->gameObject()->AddComponent<PhysicsRecorder>();
    auto* puller = block->gameObject()->AddComponent<Puller>();

    puller->newtons = 40.0f;  // 138 N in all
    Seconds(2.0f);
    EXPECT_NEAR(block->transform()->position().y, 10.0f, 0.01f);
    EXPECT_NEAR(joint->currentForce().y, 138.1f, 2.0f);
    EXPECT_EQ(recorder->Count("JointBreak"), 0);

    puller->newtons = 70.0f;  // 168 N
    Steps(1);
    ASSERT_EQ(recorder->Count("JointBreak"), 1);
    EXPECT_EQ(recorder->First("JointBreak")->breakForce, 150.0f);
    EXPECT_EQ(block->GetComponent<FixedJoint>(), nullptr);  // destroyed at the end of that frame
    Seconds(1.0f);
    EXPECT_EQ(recorder->Count("JointBreak"), 1);
    EXPECT_LT(block->transform()->position().y, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Substeps, FixedJointBreak, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Substeps"; });

using JointTest = PhysicsTest;

TEST_F(JointTest, BreakTorqueIsMeasuredAtTheAnchor) {
    // A 1 m arm held at one end: 10 kg at 1 m needs about 98 N·m at the anchor.
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetPosition({1.0f, 10.0f, 0.0f});
    arm->AddComponent<BoxCollider>(glm::vec3(0.2f));
    arm->AddComponent<Rigidbody>()->SetMass(10.0f);
    auto* hinge = arm->AddComponent<HingeJoint>();  // locked by its limits: a stiff bracket
    hinge->SetAnchor({-1.0f, 0.0f, 0.0f});
    hinge->SetAxis({0.0f, 0.0f, 1.0f});
    hinge->SetUseLimits(true);
    hinge->SetLimits({0.0f, 0.0f});
    hinge->SetBreakTorque(80.0f);
    auto* recorder = arm->AddComponent<PhysicsRecorder>();
    Seconds(0.2f);
    EXPECT_EQ(recorder->Count("JointBreak"), 1);
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBodyAlong) {
    Rigidbody* a = MakeBlock({0.0f, 10.0f, 0.0f}, 5.0f);
    Rigidbody* b = MakeBlock({1.0f, 10.0f, 0.0f}, 5.0f);
    a->SetUseGravity(false);
    b->SetUseGravity(false);
    b->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(a);
    a->AddForce({0.0f, 0.0f, 2.0f}, ForceMode::VelocityChange);
    Seconds(1.0f);
    // The pair drifts at 1 m/s, turning about its middle.
    const glm::vec3 middle = 0.5f * (a->transform()->position() + b->transform()->position());
    EXPECT_NEAR(middle.z, 1.0f, 0.05f);
    EXPECT_NEAR(glm::distance(a->transform()->position(), b->transform()->position()), 1.0f, 0.01f);
    EXPECT_NEAR(glm::dot(a->transform()->rotation(), b->transform()->rotation()), 1.0f, 1e-3f);
}

// The same swing, hinged to the world or to a kinematic post.
class HingeSwing : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HingeSwing, SwingsDownAndStaysInsideItsLimits) {
    // A bar held at its left end, free to turn about Z.
    GameObject* bar = GameObject::Create("Bar");
    bar->transform()->SetPosition({1.0f, 10.0f, 0.0f});
    bar->AddComponent<BoxCollider>(glm::vec3(2.0f, 0.2f, 0.2f));
    bar->AddComponent<Rigidbody>()->SetMass(4.0f);
    auto* hinge = bar->AddComponent<HingeJoint>();
    if (GetParam()) {
        Rigidbody* post = MakeBlock({0.0f, 10.5f, 0.0f}, 100.0f);
        post->SetIsKinematic(true);
        hinge->SetConnectedBody(post);
    }
    hinge->SetAnchor({-1.0f, 0.0f, 0.0f});
    hinge->SetAxis({0.0f, 0.0f, 1.0f});
    Seconds(0.4f);
    // Falling clockwise seen from +Z: a negative turn about Z.
    EXPECT_LT(hinge->angle(), -20.0f);
    EXPECT_LT(bar->transform()->position().y, 9.7f);
    const glm::vec3 pivot = bar->transform()->TransformPoint({-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(glm::distance(pivot, glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 0.01f);

    hinge->SetUseLimits(true);
    hinge->SetLimits({-45.0f, 45.0f});  // measured from the pose it was connected in
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowest = std::min(lowest, hinge->angle());
    }
    EXPECT_GT(lowest, -47.0f);
    EXPECT_LT(lowest, -40.0f);  // it does rest on the limit
}

INSTANTIATE_TEST_SUITE_P(ToWorldOrBody, HingeSwing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ToBody" : "ToWorld"; });

TEST_F(JointTest, HingeSpringPullsTowardItsTarget) {
    GameObject* flap = GameObject::Create("Flap");
    flap->transform()->SetPosition({1.0f, 10.0f, 0.0f});
    flap->AddComponent<BoxCollider>(glm::vec3(2.0f, 0.2f, 0.2f));
    auto* body = flap->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    auto* hinge = flap->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1.0f, 0.0f, 0.0f});
    hinge->SetAxis({0.0f, 0.0f, 1.0f});
    hinge->SetUseSpring(true);
    hinge->SetSpring({50.0f, 5.0f, 30.0f});
    Seconds(3.0f);
    EXPECT_NEAR(hinge->angle(), 30.0f, 2.0f);
}

TEST_F(JointTest, DestroyingAJointFromCodeSendsNothing) {
    Rigidbody* block = MakeBlock({0.0f, 10.0f, 0.0f}, 10.0f);
    auto* joint = block->gameObject()->AddComponent<FixedJoint>();
    auto* recorder = block->gameObject()->AddComponent<PhysicsRecorder>();
    Seconds(0.5f);
    EXPECT_NEAR(block->transform()->position().y, 10.0f, 0.01f);
    Destroy(joint);
    Seconds(0.5f);
    EXPECT_LT(block->transform()->position().y, 9.0f);
    EXPECT_EQ(recorder->Count("JointBreak"), 0);
}

TEST_F(JointTest, ClearingTheConnectedBodyJoinsToTheWorld) {
    // An antenna hinged at its foot to a falling block falls with it, until the block is
    // let go: then the antenna hangs from the world where its foot was.
    Rigidbody* block = MakeBlock({0.0f, 10.0f, 0.0f}, 20.0f);
    Rigidbody* antenna = MakeBlock({0.0f, 11.0f, 0.0f}, 1.0f, {0.1f, 1.0f, 0.1f});
    auto* hinge = antenna->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({0.0f, -0.5f, 0.0f});
    hinge->SetConnectedBody(block);
    Seconds(0.3f);
    EXPECT_LT(antenna->transform()->position().y, 10.7f);
    EXPECT_NEAR(antenna->transform()->position().y - block->transform()->position().y, 1.0f, 0.01f);

    hinge->SetConnectedBody(nullptr);
    const glm::vec3 foot = antenna->transform()->TransformPoint({0.0f, -0.5f, 0.0f});
    Seconds(1.0f);
    EXPECT_NEAR(glm::distance(antenna->transform()->TransformPoint({0.0f, -0.5f, 0.0f}), foot), 0.0f, 0.02f);
    EXPECT_LT(block->transform()->position().y, foot.y - 3.0f);
}
