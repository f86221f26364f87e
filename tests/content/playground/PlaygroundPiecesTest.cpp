// The playground's small pieces on their own: collider-shaped meshes and the speed text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/playground/ColliderVisuals.h"
#include "content/playground/SpeedDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/content/playground/PlaygroundTestFixture.h"

using namespace engine;

namespace playground {
namespace {

using ColliderVisuals_ = testing::PlaygroundFixture;

TEST_F(ColliderVisuals_, BoxMeshCoversTheColliderAroundItsCentre) {
    GameObject* object = GameObject::Create("Body");
    const BoxCollider* box = object->AddComponent<BoxCollider>(glm::vec3(1.7f, 0.9f, 4.0f), glm::vec3(0.0f, 0.4f, 0.1f));
    const auto mesh = ColliderVisuals::BoxMesh(*box);
    const glm::vec3 min = mesh->bounds().Min(), max = mesh->bounds().Max();
    const glm::vec3 expectedMin{-0.85f, -0.05f, -1.9f}, expectedMax{0.85f, 0.85f, 2.1f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(min[i], expectedMin[i], 1e-5f) << i;
        EXPECT_NEAR(max[i], expectedMax[i], 1e-5f) << i;
    }
}

TEST_F(ColliderVisuals_, FacetedMeshKeepsEveryGoodTriangleWithItsOutwardNormal) {
    PhysicsMesh wedge;
    // A slope rising along +Z, wound to face up and back, plus a degenerate triangle and
    // one with an index out of range: those two are left out.
    wedge.vertices = {{0, 0, 0}, {0, 1, 2}, {1, 0, 0}, {5, 5, 5}};
    wedge.indices = {0, 1, 2, 0, 0, 3, 0, 1, 9};
    const auto mesh = ColliderVisuals::FacetedMesh(wedge);
    ASSERT_EQ(mesh->triangleCount(), 1);
    ASSERT_EQ(mesh->normals().size(), 3u);
    const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, 2.0f, -1.0f));
    for (const glm::vec3& n : mesh->normals()) {
        EXPECT_NEAR(n.x, expected.x, 1e-6f);
        EXPECT_NEAR(n.y, expected.y, 1e-6f);
        EXPECT_NEAR(n.z, expected.z, 1e-6f);
    }
}

TEST_F(ColliderVisuals_, NothingIsAddedToAnObjectWithoutAShapedCollider) {
    GameObject* object = GameObject::Create("Empty");
    EXPECT_EQ(ColliderVisuals::Show(*object, nullptr), nullptr);
    EXPECT_TRUE(object->components().size() == 1u);  // only its Transform
}

TEST(SpeedDisplay, FormatsKilometresPerHour) {
    struct Case {
        float metresPerSecond;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "0 km/h"}, Case{10.0f, "36 km/h"}, Case{0.2f, "1 km/h"}, Case{0.1f, "0 km/h"},
                          Case{-5.0f, "18 km/h"}, Case{std::numeric_limits<float>::quiet_NaN(), "0 km/h"}}) {
        EXPECT_EQ(SpeedDisplay::Format(c.metresPerSecond), c.text) << c.metresPerSecond;
    }
}

}  // namespace
}  // namespace playground
