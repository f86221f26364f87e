// Which colliders make up which body, as the hierarchy changes at run time.

#include <gtest/gtest.h>

#include "content/testworld/TestScenery.h"
#include "engine/core/Destroy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

// The local position is set last, after parenting, so it counts in the parent's space and moves,
// turns and scales with the parent.
GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& localPosition) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// Looks straight down from y = 20, so it reports the topmost surface below that height. A miss
// gives -1e9, which fails a near check but satisfies an upper bound.
float HitHeightAt(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, hit)) return -1e9f;
    return hit.point.y;
}

}  // namespace

using CompoundTest = PhysicsTest;

// The root has no collider of its own, so the child's box is the body's only shape. The foot's
// underside starts at 4 - 1 - 0.5 = 2.5 m, a fall of about 0.7 s, which leaves most of the 3 s to
// settle.
TEST_F(CompoundTest, ChildCollidersShapeTheBodyWithTheirPoseAndScale) {
    testworld::BuildFlatGround();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.0f, 4.0f, 0.0f});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(20.0f);
    GameObject* foot = Child(root, "Foot", {0.0f, -1.0f, 0.0f});
    foot->transform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    auto* footBox = foot->AddComponent<BoxCollider>(glm::vec3(1.0f));
    Seconds(3.0f);
    // The root rests 1 m above the foot, which stands 0.5 m tall on the ground.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f);
    // The collider sits on an object without a Rigidbody and must belong to the one on its parent.
    EXPECT_EQ(footBox->attachedRigidbody(), body);
    // The scaled foot is 3 m wide.
    EXPECT_NEAR(HitHeightAt(1.4f, 0.0f), 1.0f, 0.03f);
    // The half width is 3 / 2 = 1.5 m, so the ray at 1.4 m meets the foot and this one passes
    // beside it down to the ground.
    EXPECT_LT(HitHeightAt(1.6f, 0.0f), 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, footBox);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(CompoundTest, CentreOfMassIsVolumeWeightedUntilSet) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.0f, 50.0f, 0.0f});
    auto* body = root->AddComponent<Rigidbody>();
    // Without gravity or contacts the body stays put, so the checks on x see only changes in the
    // centre of mass.
    body->SetUseGravity(false);
    Child(root, "Big", {-1.0f, 0.0f, 0.0f})->AddComponent<BoxCollider>(glm::vec3(2.0f));  // 8 m³
    Child(root, "Small", {3.0f, 0.0f, 0.0f})->AddComponent<BoxCollider>(glm::vec3(1.0f));  // 1 m³
    Steps(1);
    // The boxes weigh in by volume: (-8 + 3) / 9 = -0.556. A plain average of the two centres
    // would give 1.0 instead.
    EXPECT_NEAR(body->centerOfMass().x, (-1.0f * 8.0f + 3.0f * 1.0f) / 9.0f, 1e-4f);
    body->SetCenterOfMass({0.5f, 0.0f, 0.0f});
    Steps(1);
    // The root stands at x = 0 unrotated, so the local 0.5 is also the world value.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.5f, 1e-4f);
    EXPECT_NEAR(root->transform()->position().x, 0.0f, 1e-4f);  // the object does not move
    // Drops the value set by hand, and the volume-weighted centre from the two boxes must come
    // back.
    body->ResetCenterOfMass();
    Steps(1);
    EXPECT_NEAR(body->centerOfMass().x, -5.0f / 9.0f, 1e-4f);
}

// The car's box fills heights 0 to 1 m and the roof's box 1 to 2 m, so a ray down the middle reads
// 2 m with the roof on and 1 m once it is gone.
TEST_F(CompoundTest, PartTornOffFliesOnItsOwnBody) {
    testworld::BuildFlatGround();
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    car->AddComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 4.0f));
    auto* carBody = car->AddComponent<Rigidbody>();
    carBody->SetMass(1000.0f);
    GameObject* roof = Child(car, "Roof", {0.0f, 1.0f, 0.0f});
    auto* roofBox = roof->AddComponent<BoxCollider>(glm::vec3(1.5f, 1.0f, 2.0f));
    Seconds(1.0f);
    EXPECT_NEAR(HitHeightAt(0.0f, 0.0f), 2.0f, 0.03f);
    EXPECT_EQ(roofBox->attachedRigidbody(), carBody);

    // The roof gets its own body and leaves the car, thrown up and back.
    auto* roofBody = roof->AddComponent<Rigidbody>();
    roofBody->SetMass(30.0f);
    roof->transform()->SetParent(nullptr);
    // VelocityChange sets the speed regardless of the 30 kg. The roof is back at its starting
    // height after 2 * 4 / 9.81 = 0.82 s, by then 4.1 m along Z. That clears the car, whose end at
    // 2 m plus the roof's half length of 1 m needs only 3 m.
    roofBody->AddForce({0.0f, 4.0f, 5.0f}, ForceMode::VelocityChange);
    // Checked before another step runs: the collider must change over to the nearer body at once,
    // not at the next step.
    EXPECT_EQ(roofBox->attachedRigidbody(), roofBody);
    Seconds(2.0f);
    EXPECT_GT(roof->transform()->position().z, 2.5f);
    EXPECT_NEAR(roof->transform()->position().y, 0.5f, 0.05f);  // landed on the ground
    EXPECT_NEAR(HitHeightAt(0.0f, 0.0f), 1.0f, 0.03f);          // the car is only its own box now
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(roof->transform()->position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, roofBody);
}

TEST_F(CompoundTest, BodiesAddedAndRemovedWhileRunning) {
    testworld::BuildFlatGround();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    crate->AddComponent<BoxCollider>(glm::vec3(1.0f));
    Seconds(0.5f);
    EXPECT_NEAR(crate->transform()->position().y, 3.0f, 1e-6f);  // scenery until it has a body
    // Only objects with a Rigidbody count as bodies; the crate's lone collider does not.
    EXPECT_EQ(world.bodyCount(), 0);

    auto* body = crate->AddComponent<Rigidbody>();
    // Half a second of free fall is about 1.2 m, from 3 m to roughly 1.8 m, so the crate is below
    // 2 m but has not reached the ground.
    Seconds(0.5f);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_LT(crate->transform()->position().y, 2.0f);

    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({3.0f, 3.0f, 0.0f});
    other->AddComponent<SphereCollider>(0.5f);
    other->AddComponent<Rigidbody>();
    Steps(10);
    // Two ways for a body to go: here only the component is destroyed and the object lives on,
    // while below the whole object goes with its body.
    Destroy(body);  // the crate stays where it is as scenery
    Destroy(other);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 0);
    const float frozen = crate->transform()->position().y;
    Seconds(0.5f);
    // Exact equality on purpose: with the body gone, neither gravity nor leftover speed may shift
    // the crate at all.
    EXPECT_EQ(crate->transform()->position().y, frozen);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

// The platform's top is at y = 0 and the crate starts exactly on it, so it can fall asleep. There
// is no ground beneath to catch it later.
TEST_F(CompoundTest, MovedSceneryCarriesAndWakesWhatRestsOnIt) {
    GameObject* platform = GameObject::Create("Platform");  // not marked static: it may move
    platform->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    platform->AddComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f));
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    crate->AddComponent<BoxCollider>(glm::vec3(1.0f));
    auto* body = crate->AddComponent<Rigidbody>();
    Seconds(4.0f);
    // Has to hold before the platform moves, otherwise the test would not show that a sleeping
    // body is woken.
    ASSERT_TRUE(body->IsSleeping());
    // The platform reaches only 2 m to each side, so a 10 m move leaves the crate unsupported. If
    // it slept on, it would stay at 0.5 m.
    platform->transform()->SetPosition({10.0f, -0.5f, 0.0f});
    Seconds(1.0f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);  // nothing under it any more
}

TEST_F(CompoundTest, StaticMeshRampTiltsWhatItHits) {
    testworld::BuildFlatGround();
    testworld::BuildJumpRamp({0.0f, 0.0f, 0.0f}, 0.0f, 4.0f, 8.0f, 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 4.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // The surface climbs 2 m over 8 m along +Z, which gives the height of 1 m at z = 4. The normal
    // is at right angles to that slope: (0, 2, 8) · (0, 8, -2) = 0.
    const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, 8.0f, -2.0f));
    EXPECT_NEAR(glm::dot(hit.normal, expected), 1.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);

    // A ball dropped on the slope rolls down it, toward -Z (about 1.7 m in 1.5 s).
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.0f, 2.0f, 4.0f});
    ball->AddComponent<SphereCollider>(0.3f);
    ball->AddComponent<Rigidbody>();
    Seconds(1.5f);
    EXPECT_LT(ball->transform()->position().z, 3.0f);
}

TEST_F(CompoundTest, BoundsFollowPoseAndScale) {
    GameObject* go = GameObject::Create("Plank");
    go->transform()->SetPosition({10.0f, 2.0f, 0.0f});
    go->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    go->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* box = go->AddComponent<BoxCollider>(glm::vec3(1.0f, 0.2f, 0.5f), glm::vec3(0.5f, 0.0f, 0.0f));
    // Read with no physics step in between, so the bounds must come from the current pose. The
    // scale of 2 stretches both the length (1 to 2 m) and the centre offset (0.5 to 1 m), and the
    // quarter turn about Y swaps the X and Z sizes.
    const Bounds b = box->bounds();
    // 2 m long along local X, now pointing along -Z, centred 1 m out along it.
    EXPECT_NEAR(b.Center().x, 10.0f, 1e-3f);
    EXPECT_NEAR(b.Center().z, -1.0f, 1e-3f);
    EXPECT_NEAR(b.Size().z, 2.0f, 1e-3f);
    EXPECT_NEAR(b.Size().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 0.2f, 1e-3f);
}
