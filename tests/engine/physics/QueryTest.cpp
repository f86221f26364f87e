// Ray casts and box overlaps.

#include <gtest/gtest.h>

#include "content/testworld/TestScenery.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

// The cube has an edge of 1, so its faces lie 0.5 from center: a box at z = 5 is entered at z =
// 4.5.
BoxCollider* MakeBox(const std::string& name, const glm::vec3& center, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>(glm::vec3(1.0f));
    box->SetIsTrigger(trigger);
    return box;
}

}  // namespace

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastReportsTheFirstHit) {
    GameObject* ground = testworld::BuildFlatGround();
    BoxCollider* crate = MakeBox("Crate", {0.0f, 0.5f, 5.0f});
    auto* body = crate->gameObject()->AddComponent<Rigidbody>();

    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: 4.5 from the
    // origin to the near face at 5 - 0.5. A raw ray parameter would be 2.25.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit));  // direction need not be unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.collider, crate);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform(), crate->transform());

    EXPECT_FALSE(Physics::Raycast({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f));  // too short
    // Straight down at z = 0 the ray misses the crate, which spans z = 4.5 to 5.5. The same hit
    // object is reused, so the null rigidbody checked below also shows that the crate's body from
    // the first cast was overwritten.
    ASSERT_TRUE(Physics::Raycast({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));  // nothing above
}

TEST_F(QueryTest, RaycastHonoursLayerMasksAndTriggers) {
    // The four boxes stand in a row along the ray, so the name of the first one hit tells which of
    // them the mask and trigger setting let through.
    MakeBox("Near", {0.0f, 0.0f, 2.0f}, 4);
    MakeBox("Zone", {0.0f, 0.0f, 4.0f}, 0, true);
    MakeBox("Hidden", {0.0f, 0.0f, 6.0f}, Physics::kIgnoreRaycastLayer);
    MakeBox("Far", {0.0f, 0.0f, 8.0f}, 0);

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // Clearing bit 4 removes Near. Zone, a trigger on layer 0, then comes first unless triggers
    // are ignored; after it comes Hidden if the mask holds its layer, otherwise Far.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near"},
        {~(1 << 4), QueryTriggerInteraction::UseGlobal, "Zone"},
        {Physics::DefaultRaycastLayers & ~(1 << 4), QueryTriggerInteraction::Ignore, "Far"},
        {1 << Physics::kIgnoreRaycastLayer, QueryTriggerInteraction::Collide, "Hidden"},
        {Physics::AllLayers & ~(1 << 4), QueryTriggerInteraction::Ignore, "Hidden"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, c.mask, c.triggers))
            << c.expected;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    }
    // The next cast passes no trigger argument and so follows this global switch. With Near masked
    // out and Zone now skipped, the ray goes on to Far.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f,
                                 Physics::DefaultRaycastLayers & ~(1 << 4)));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
}

TEST_F(QueryTest, RaycastAllListsEachColliderNearestFirst) {
    // Created out of distance order, so a list in creation order would fail: A comes first here
    // but is the farthest hit. Beside spans x = 2.5 to 3.5 and is never on the ray.
    MakeBox("A", {0.0f, 0.0f, 6.0f});
    MakeBox("B", {0.0f, 0.0f, 2.0f});
    MakeBox("C", {0.0f, 0.0f, 4.0f}, 0, true);
    MakeBox("Beside", {3.0f, 0.0f, 4.0f});
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "B");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "C");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "A");
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
}

TEST_F(QueryTest, OverlapBoxFindsWhatItTouches) {
    // The expected vectors below compare order as well as content; A is expected ahead of B and of
    // the zone, as they are created here.
    BoxCollider* a = MakeBox("A", {0.0f, 0.0f, 0.0f});
    BoxCollider* b = MakeBox("B", {2.0f, 0.0f, 0.0f}, 3);
    BoxCollider* zone = MakeBox("Zone", {0.0f, 2.0f, 0.0f}, 0, true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    auto* sphere = ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);

    // A flat box between A and B reaches both; turned 90° about Y it reaches neither.
    EXPECT_EQ(Physics::OverlapBox({1.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.1f}), (std::vector<Collider*>{a, b}));
    // Unturned, the box spans x = 0.3 to 1.7 and cuts into A, which ends at 0.5, and B, which
    // starts at 1.5. Turned, its 0.7 half extent lies along Z and x shrinks to 0.9 to 1.1, inside
    // the gap.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Physics::OverlapBox({1.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.1f}, turned).empty());
    // glm::quat takes w first, so this is the identity rotation, given only to reach the mask,
    // which drops B's layer 3.
    EXPECT_EQ(Physics::OverlapBox({1.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), ~(1 << 3)),
              (std::vector<Collider*>{a}));
    // A tall box through A, the zone and past the ball's side.
    EXPECT_EQ(Physics::OverlapBox({0.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 0.2f}), (std::vector<Collider*>{a, zone}));
    EXPECT_EQ(Physics::OverlapBox({0.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 0.2f}, glm::quat(1, 0, 0, 0), Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore),
              (std::vector<Collider*>{a}));
    // The box reaches from z = 2.4 to 2.8 and the ball's surface begins at 3 - 0.5 = 2.5, so they
    // overlap without the box reaching the ball's centre.
    EXPECT_EQ(Physics::OverlapBox({0.0f, 0.0f, 2.6f}, glm::vec3(0.2f)), (std::vector<Collider*>{sphere}));
}
