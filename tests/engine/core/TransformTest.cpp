#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct ParentWatcher : Behaviour {
    int changes = 0;
    void OnTransformParentChanged() override { ++changes; }
};
}  // namespace

TEST(TransformHierarchy, WorldAndLocalPoses) {
    Runtime runtime;
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Rotation::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    // +Z of a parent turned 90 degrees about Y points along +X; scale 2 doubles the offset.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
    ExpectNear(child->eulerAngles(), {0, 90, 0});

    child->SetParent(nullptr, true);  // world pose kept
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(TransformHierarchy, EulerAnglesAreReportedInZeroTo360) {
    Runtime runtime;
    Transform* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({-10, -90, 0});
    ExpectNear(t->eulerAngles(), {350, 270, 0}, 1e-3f);
}

TEST(TransformHierarchy, ReparentingNotifiesSubtreeAndRefusesCycles) {
    Runtime runtime;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(b->transform());
    auto* wb = b->AddComponent<ParentWatcher>();
    auto* wc = c->AddComponent<ParentWatcher>();
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(wb->changes, 1);
    EXPECT_EQ(wc->changes, 1);
    a->transform()->SetParent(c->transform());  // would make a cycle
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(c->transform()->IsChildOf(*a->transform()));
}

TEST(TransformHierarchy, MovingUnderInactiveParentDeactivates) {
    Runtime runtime;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* item = GameObject::Create("item");
    item->transform()->SetParent(off->transform());
    EXPECT_FALSE(item->activeInHierarchy());
    item->transform()->SetParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
}
