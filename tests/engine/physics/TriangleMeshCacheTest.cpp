// Static triangle meshes are built once and shared: by content and scale, across the
// objects of a scene and across reloads, and a shared ground collides exactly like a
// freshly built one.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Destroy.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMeshCache.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;
using engine::physics_detail::TriangleMeshCache;

namespace {

// A bumpy square of (cells x cells) quads, `size` metres wide, centred on the origin.
std::shared_ptr<PhysicsMesh> BumpyGround(int cells = 8, float size = 16.0f) {
    auto mesh = std::make_shared<PhysicsMesh>();
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float fx = (static_cast<float>(x) / cells - 0.5f) * size;
            const float fz = (static_cast<float>(z) / cells - 0.5f) * size;
            mesh->vertices.push_back({fx, 0.3f * static_cast<float>((x * 7 + z * 3) % 4) / 3.0f, fz});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

PhysicsMesh OneTriangle(float x) { return PhysicsMesh{{{x, 0, 0}, {x + 1, 0, 0}, {x, 0, 1}}, {0, 1, 2}}; }

TEST(TriangleMeshCache, TheSameTrianglesAndScaleShareOneShape) {
    TriangleMeshCache cache;
    const auto ground = BumpyGround();
    const PhysicsMesh copy = *ground;  // another object with the same triangles
    PhysicsMesh moved = *ground;
    moved.vertices[5].y += 0.01f;

    const auto first = cache.Get(*ground, glm::vec3(1.0f));
    EXPECT_EQ(cache.Get(*ground, glm::vec3(1.0f)), first);
    EXPECT_EQ(cache.Get(copy, glm::vec3(1.0f)), first);
    EXPECT_EQ(cache.builds(), 1u);

    EXPECT_NE(cache.Get(*ground, glm::vec3(2.0f, 1.0f, 1.0f)), first);
    EXPECT_NE(cache.Get(moved, glm::vec3(1.0f)), first);
    EXPECT_EQ(cache.builds(), 3u);
    EXPECT_EQ(cache.entryCount(), 3u);
}

TEST(TriangleMeshCache, BeyondItsBudgetUnusedShapesGoLeastRecentlyUsedFirst) {
    TriangleMeshCache cache(2);  // two triangles
    const auto held = cache.Get(OneTriangle(0), glm::vec3(1.0f));
    cache.Get(OneTriangle(10), glm::vec3(1.0f));
    cache.Get(OneTriangle(20), glm::vec3(1.0f));  // three now: the unused 10 goes
    EXPECT_EQ(cache.entryCount(), 2u);
    EXPECT_EQ(cache.builds(), 3u);

    EXPECT_EQ(cache.Get(OneTriangle(0), glm::vec3(1.0f)), held);  // held: kept though oldest
    EXPECT_EQ(cache.builds(), 3u);
    cache.Get(OneTriangle(10), glm::vec3(1.0f));
    EXPECT_EQ(cache.builds(), 4u);  // built again
}

class SharedGroundTest : public PhysicsTest {
protected:
    // Drops a ball on a fresh ground object and returns where it is after two seconds.
    glm::vec3 DropBall() {
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshCollider>(BumpyGround());  // a new mesh object each time
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0.4f, 3.0f, 0.3f});
        ball->AddComponent<SphereCollider>(0.5f);
        ball->AddComponent<Rigidbody>()->AddForce({2.0f, 0.0f, 1.0f}, ForceMode::Impulse);
        Seconds(2.0f);
        const glm::vec3 at = ball->transform()->position();
        Destroy(ball);
        Destroy(ground);
        Steps(1);
        return at;
    }
};

TEST_F(SharedGroundTest, AGroundRebuiltFromTheCacheCollidesExactlyLikeTheFirst) {
    const glm::vec3 first = DropBall();
    EXPECT_GT(first.y, 0.0f);  // on the ground, not through it
    EXPECT_LT(first.y, 1.0f);
    const glm::vec3 second = DropBall();
    EXPECT_EQ(first, second);
    EXPECT_EQ(world.triangleMeshBuilds(), 1u);
}

}  // namespace
