#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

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

TEST(TransformHierarchy, LossyScaleFollowsTheAxesOfAStretchedParent) {
    // A child turned 90 degrees about Y under a parent stretched along X: the child's own
    // Z axis now lies along the stretch.
    Runtime runtime;
    Transform* stretched = GameObject::Create("stretched")->transform();
    stretched->SetLocalScale({2, 1, 1});
    Transform* turned = GameObject::Create("turned")->transform();
    turned->SetParent(stretched, false);
    turned->SetLocalRotation(Rotation::Euler(0, 90, 0));
    turned->SetLocalScale({1, 3, 1});
    ExpectNear(turned->lossyScale(), {1, 3, 2});
    // The lossy scale is the length of each of the object's axes in the world.
    const glm::mat3 world(turned->localToWorldMatrix());
    ExpectNear({glm::length(world[0]), glm::length(world[1]), glm::length(world[2])}, turned->lossyScale());

    // Moving a turned, unscaled object under the stretched parent keeps its world size.
    Transform* loose = GameObject::Create("loose")->transform();
    loose->SetRotation(Rotation::Euler(0, 90, 0));
    loose->SetParent(stretched, true);
    ExpectNear(loose->lossyScale(), {1, 1, 1});
    ExpectNear(loose->localScale(), {1, 1, 0.5f});
    ExpectNear(loose->TransformVector({0, 0, 1}), {1, 0, 0});
}

namespace {
// The world matrix worked out afresh from the local poses up the chain.
glm::mat4 ChainMatrix(const Transform& t) {
    glm::mat4 m(1.0f);
    for (const Transform* p = &t; p; p = p->parent()) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                                glm::scale(glm::mat4(1.0f), p->localScale());
        m = local * m;
    }
    return m;
}

void ExpectMatrix(const Transform& t, const char* after) {
    const glm::mat4 got = t.localToWorldMatrix(), want = ChainMatrix(t);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << "after " << after << " [" << c << "][" << r << "]";
    }
}
}  // namespace

// The world matrix is kept between changes: every way of moving an object or one of its
// ancestors must show in it at once.
TEST(TransformHierarchy, WorldMatrixFollowsEveryChangeAbove) {
    Runtime runtime;
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    Transform* other = GameObject::Create("other")->transform();
    middle->SetParent(top, false);
    leaf->SetParent(middle, false);
    leaf->SetLocalPosition({0, 0, 1});
    ExpectMatrix(*leaf, "building");

    top->SetLocalPosition({5, 0, 0});
    ExpectMatrix(*leaf, "SetLocalPosition of the top");
    top->SetPosition({1, 2, 3});
    ExpectMatrix(*leaf, "SetPosition of the top");
    middle->SetRotation(Rotation::Euler(0, 90, 0));
    ExpectMatrix(*leaf, "SetRotation of the middle");
    middle->SetLocalRotation(Rotation::Euler(30, 0, 0));
    ExpectMatrix(*leaf, "SetLocalRotation of the middle");
    middle->SetLocalEulerAngles({0, 0, 45});
    ExpectMatrix(*leaf, "SetLocalEulerAngles of the middle");
    middle->Rotate({0, 20, 0}, Space::Self);
    ExpectMatrix(*leaf, "Rotate in its own space");
    middle->Rotate({10, 0, 0}, Space::World);
    ExpectMatrix(*leaf, "Rotate in world space");
    top->SetLocalScale({2, 3, 4});
    ExpectMatrix(*leaf, "SetLocalScale of the top");
    leaf->Translate({1, 0, 0});
    ExpectMatrix(*leaf, "Translate of the leaf");
    ExpectMatrix(*middle, "Translate of the leaf (its parent)");

    other->SetPosition({-7, 1, 0});
    other->SetEulerAngles({0, 45, 0});
    // The middle keeps its world position (its stretch under the scaled top cannot be
    // kept exactly, so the leaf's may shift).
    const glm::vec3 before = middle->position();
    middle->SetParent(other, true);
    ExpectMatrix(*leaf, "moving the middle under another parent");
    ExpectNear(glm::vec3(middle->localToWorldMatrix()[3]), before);
    other->SetLocalPosition({0, 10, 0});
    ExpectMatrix(*leaf, "moving the new parent");
    top->SetLocalPosition({100, 0, 0});
    ExpectMatrix(*leaf, "moving the old parent");
    middle->SetParent(nullptr, false);
    ExpectMatrix(*leaf, "making the middle a root");
    ExpectMatrix(*top, "making the middle a root (old parent)");
}
