// Surface materials: how two sides combine, and what that does to a bounce or a slide.

#include <gtest/gtest.h>

#include "content/testworld/TestScenery.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

TEST(PhysicsMaterial, CombinesByTheStrongerMode) {
    struct Case {
        PhysicsCombine a, b;
        float expected;  // for values 0.2 and 0.8
    };
    const Case cases[] = {
        {PhysicsCombine::Average, PhysicsCombine::Average, 0.5f},
        {PhysicsCombine::Average, PhysicsCombine::Minimum, 0.2f},
        {PhysicsCombine::Multiply, PhysicsCombine::Minimum, 0.16f},
        {PhysicsCombine::Average, PhysicsCombine::Maximum, 0.8f},
        {PhysicsCombine::Maximum, PhysicsCombine::Multiply, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f);
        EXPECT_NEAR(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected, 1e-6f);  // either order
    }
}

using MaterialTest = PhysicsTest;

TEST_F(MaterialTest, BouncinessSendsABallBackUp) {
    testworld::BuildFlatGround();
    auto dropBall = [](float x, float bounciness) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition({x, 3.0f, 0.0f});
        auto* sphere = go->AddComponent<SphereCollider>(0.25f);
        sphere->SetMaterial({0.6f, 0.6f, bounciness, PhysicsCombine::Average, PhysicsCombine::Maximum});
        return go->AddComponent<Rigidbody>();
    };
    Rigidbody* dead = dropBall(0.0f, 0.0f);
    Rigidbody* lively = dropBall(3.0f, 0.9f);
    float highestAfterImpact = 0.0f;
    bool hit = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        if (lively->velocity().y > 0.0f) hit = true;
        if (hit) highestAfterImpact = std::max(highestAfterImpact, lively->transform()->position().y);
    }
    EXPECT_GT(highestAfterImpact, 1.5f);  // a good part of the 2.75 m drop comes back
    EXPECT_NEAR(dead->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(MaterialTest, FrictionDecidesHowFarABoxSlides) {
    testworld::BuildFlatGround();
    auto slide = [](float z, float friction) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition({0.0f, 0.5f, z});
        auto* box = go->AddComponent<BoxCollider>(glm::vec3(1.0f));
        box->SetMaterial({friction, friction, 0.0f, PhysicsCombine::Minimum, PhysicsCombine::Average});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetVelocity({5.0f, 0.0f, 0.0f});
        return body;
    };
    Rigidbody* rough = slide(0.0f, 0.8f);
    Rigidbody* icy = slide(3.0f, 0.05f);
    Seconds(3.0f);
    // Minimum wins over the ground's Average: μ is the ground's 0.6 for the rough box.
    // Stopping distance v² / (2 μ g): about 2.1 m; the icy one still slides after 3 s.
    EXPECT_NEAR(rough->transform()->position().x, 25.0f / (2.0f * 0.6f * 9.81f), 0.15f);
    EXPECT_GT(icy->transform()->position().x, 10.0f);
}
