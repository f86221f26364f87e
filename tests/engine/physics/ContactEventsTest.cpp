// Trigger and collision callbacks: when they come, who hears them, and what they carry.

#include <gtest/gtest.h>

#include "content/testworld/TestScenery.h"
#include "engine/core/Destroy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsRecorder.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

struct Trigger {
    GameObject* object;
    BoxCollider* collider;
    PhysicsRecorder* recorder;
};

// The size is the full edge length, so a size of 2 reaches 1 m to each side of the centre. The
// recorder sits on the collider's own object to hear its events.
Trigger MakeTrigger(const glm::vec3& center, const glm::vec3& size) {
    GameObject* go = GameObject::Create("Trigger");
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>(size);
    box->SetIsTrigger(true);
    return {go, box, go->AddComponent<PhysicsRecorder>()};
}

// A ball gliding along +X without gravity.
Rigidbody* MakeBall(const glm::vec3& position, float speed) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>(0.5f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({speed, 0.0f, 0.0f});
    return body;
}

// Destroys the other collider's object on entering, and switches its own object off.
class Destroyer : public Behaviour {
public:
    // The count lives outside the behaviour so that a test can still read it after the object is
    // destroyed.
    explicit Destroyer(int* calls) : calls(calls) {}
    int* calls;  // outlives the behaviour
    void OnTriggerEnter(Collider& other) override {
        ++*calls;
        // Destruction waits for the end of the frame, while switching off the own object below
        // acts during the callback itself.
        Destroy(other.gameObject());
        gameObject()->SetActive(false);
    }
    // The roles are swapped compared with the trigger callback: here the own object is destroyed
    // and the other one is switched off.
    void OnCollisionEnter(const Collision& collision) override {
        ++*calls;
        Destroy(gameObject());
        collision.gameObject()->SetActive(false);
    }
};

}  // namespace

using ContactEvents = PhysicsTest;

// The ball overlaps the box from x = -1.5 to 1.5, the box's half width of 1 m plus the radius of
// 0.5 m. At 0.1 m per step it enters after about 35 steps and leaves after about 65, well within
// the 125 steps run.
TEST_F(ContactEvents, TriggerReportsEnterOnceStayEachStepAndExitOnce) {
    Trigger trigger = MakeTrigger({0.0f, 10.0f, 0.0f}, glm::vec3(2.0f));
    Rigidbody* ball = MakeBall({-5.0f, 10.0f, 0.0f}, 5.0f);
    auto* ballRecorder = ball->gameObject()->AddComponent<PhysicsRecorder>();
    Seconds(2.5f);  // 12.5 m: through and well past

    const PhysicsRecorder& r = *trigger.recorder;
    // These two are asserted because First is dereferenced right after, and the loop below relies
    // on one enter and one exit.
    ASSERT_EQ(r.Count("TriggerEnter"), 1);
    ASSERT_EQ(r.Count("TriggerExit"), 1);
    const std::int64_t enter = r.First("TriggerEnter")->step;
    const std::int64_t exit = r.First("TriggerExit")->step;
    // Overlap while |x| < 1.5 m: 3 m at 0.1 m per step.
    EXPECT_NEAR(static_cast<double>(exit - enter), 30.0, 1.0);
    // Neither the entering nor the leaving step counts as a stay: 30 steps from enter to exit give
    // 29 stays.
    EXPECT_EQ(r.Count("TriggerStay"), exit - enter - 1);
    std::int64_t expected = enter;
    // The expected step goes up by one per event, so a skipped step, a doubled event or a wrong
    // order fails here.
    for (const PhysicsEvent& e : r.events) {
        EXPECT_EQ(e.step, expected) << e.kind;  // one event per step, in order
        EXPECT_EQ(e.other.Get(), ball->GetComponent<SphereCollider>());
        ++expected;
    }
    // The ball's side hears the same, naming the trigger.
    EXPECT_EQ(ballRecorder->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballRecorder->Count("TriggerStay"), exit - enter - 1);
    EXPECT_EQ(ballRecorder->Count("TriggerExit"), 1);
    EXPECT_EQ(ballRecorder->First("TriggerEnter")->other.Get(), trigger.collider);
    // Going through a trigger is not a collision, so the ball must not hear one.
    EXPECT_EQ(ballRecorder->Count("CollisionEnter"), 0);
}

// Both sides record the same impact, and the second half checks that the ground's report mirrors
// the box's, with velocity and normal reversed.
TEST_F(ContactEvents, CollisionEnterCarriesTheOtherSideAndTheImpact) {
    GameObject* ground = testworld::BuildFlatGround();
    auto* groundRecorder = ground->AddComponent<PhysicsRecorder>();
    GameObject* box = GameObject::Create("Box");
    // The box's underside is at 5.5 - 0.5 = 5 m, the drop used for the expected impact speed.
    box->transform()->SetPosition({0.0f, 5.5f, 0.0f});
    auto* boxCollider = box->AddComponent<BoxCollider>(glm::vec3(1.0f));
    auto* boxBody = box->AddComponent<Rigidbody>();
    auto* boxRecorder = box->AddComponent<PhysicsRecorder>();
    Seconds(3.0f);  // falls 5 m (about 9.9 m/s at impact), then rests

    ASSERT_EQ(boxRecorder->Count("CollisionEnter"), 1);
    const Collision& c = boxRecorder->First("CollisionEnter")->collision;
    EXPECT_EQ(boxRecorder->First("CollisionEnter")->other.Get(), ground->GetComponent<BoxCollider>());
    // The ground has a collider but no Rigidbody, so the other side is known by its collider and
    // object alone.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject(), ground);
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 5.0f), 0.4f);  // the ground rushing up
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, boxCollider);
    }
    // The impulse is the one acting on the listener: upward for the box that the ground stops.
    EXPECT_GT(c.impulse.y, 0.0f);

    ASSERT_EQ(groundRecorder->Count("CollisionEnter"), 1);
    const Collision& g = groundRecorder->First("CollisionEnter")->collision;
    EXPECT_EQ(g.collider, boxCollider);
    EXPECT_EQ(g.rigidbody, boxBody);
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(g.contacts.front().normal.y, -1.0f, 1e-3f);
}

// At rest the foot stands on the ground and the root's own box hangs 1 m above it, so the
// collision the root hears can only be the foot's. The two boxes touch each other but share one
// body, and the counts of 1 show that they report nothing between them.
TEST_F(ContactEvents, BodyObjectHearsItsChildCollidersOnce) {
    testworld::BuildFlatGround();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>(glm::vec3(1.0f));
    auto* rootRecorder = root->AddComponent<PhysicsRecorder>();
    GameObject* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(root->transform(), false);
    foot->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    foot->AddComponent<BoxCollider>(glm::vec3(1.0f));
    auto* footRecorder = foot->AddComponent<PhysicsRecorder>();
    footRecorder->SetEnabled(false);  // disabled behaviours still hear their collisions
    Seconds(2.0f);
    EXPECT_EQ(footRecorder->Count("CollisionEnter"), 1);
    EXPECT_EQ(rootRecorder->Count("CollisionEnter"), 1);  // the foot's contact, reported to the body
}

TEST_F(ContactEvents, IgnoredLayersNeitherTouchNorReport) {
    GameObject* ground = testworld::BuildFlatGround();
    ground->SetLayer(8);
    auto* groundRecorder = ground->AddComponent<PhysicsRecorder>();
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and asked as (9, 8): the order of the layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* ghost = GameObject::Create("Ghost");
    ghost->SetLayer(9);
    ghost->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    ghost->AddComponent<BoxCollider>(glm::vec3(1.0f));
    ghost->AddComponent<Rigidbody>();
    GameObject* solid = GameObject::Create("Solid");
    // The solid crate keeps its default layer and stands 3 m aside, clear of the ghost. It shows
    // that the ground still works for layers that are not ignored.
    solid->transform()->SetPosition({3.0f, 2.0f, 0.0f});
    solid->AddComponent<BoxCollider>(glm::vec3(1.0f));
    solid->AddComponent<Rigidbody>();
    Seconds(2.0f);
    EXPECT_LT(ghost->transform()->position().y, -5.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    // A single event, from the solid crate: the ghost fell through unreported.
    EXPECT_EQ(groundRecorder->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundRecorder->First("CollisionEnter")->collision.gameObject(), solid);
}

TEST_F(ContactEvents, DestroyingAndDeactivatingInsideCallbacksIsSafe) {
    Trigger trigger = MakeTrigger({0.0f, 10.0f, 0.0f}, glm::vec3(2.0f));
    int triggerCalls = 0;
    trigger.object->AddComponent<Destroyer>(&triggerCalls);
    // The overlap begins after 1.5 m, at 0.3 s. Left alone, the ball would be out again at 0.9 s,
    // so the 1 s run would show an exit event if one were sent.
    Rigidbody* ball = MakeBall({-3.0f, 10.0f, 0.0f}, 5.0f);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where the
    // plain pointer could not.
    Ref<GameObject> ballObject = ball->gameObject();
    Seconds(1.0f);
    EXPECT_EQ(triggerCalls, 1);
    EXPECT_FALSE(ballObject);  // destroyed at the end of that frame
    EXPECT_FALSE(trigger.object->activeSelf());
    EXPECT_EQ(trigger.recorder->Count("TriggerEnter"), 1);
    EXPECT_EQ(trigger.recorder->Count("TriggerExit"), 0);  // a destroyed or switched-off pair ends silently

    // Switched back on, the trigger works again.
    trigger.object->SetActive(true);
    MakeBall({-3.0f, 10.0f, 0.0f}, 5.0f);
    // Long enough for the second ball to reach the trigger at 0.3 s but not to cross it.
    Seconds(0.5f);
    EXPECT_EQ(triggerCalls, 2);

    // A falling box that destroys itself on landing and switches the ground off.
    GameObject* ground = testworld::BuildFlatGround(-20.0f);
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({50.0f, -18.0f, 0.0f});
    box->AddComponent<BoxCollider>(glm::vec3(1.0f));
    box->AddComponent<Rigidbody>();
    int boxCalls = 0;
    box->AddComponent<Destroyer>(&boxCalls);
    Ref<GameObject> boxRef = box;
    // The box falls 1.5 m, from an underside at -18.5 to the ground at -20, and lands after about
    // 0.55 s.
    Seconds(1.5f);
    EXPECT_EQ(boxCalls, 1);
    EXPECT_FALSE(boxRef);
    // The ground is only switched off, not destroyed, so its plain pointer may still be used.
    EXPECT_FALSE(ground->activeSelf());
    Seconds(0.5f);  // keeps running with both gone
}

// The wall's near face is at 6 - 0.5 = 5.5 m. The sensor's front starts at 1 + 0.25 = 1.25 m and
// has 4.25 m to go at 2 m/s; the cart's front starts at 0.5 m and has 5 m.
TEST_F(ContactEvents, TriggerRidingOnABodyFindsStaticScenery) {
    GameObject* wall = testworld::BuildWall({6.0f, 10.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    cart->AddComponent<BoxCollider>(glm::vec3(1.0f));
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    auto* cartRecorder = cart->AddComponent<PhysicsRecorder>();
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform()->SetParent(cart->transform(), false);
    bumper->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto* sensor = bumper->AddComponent<BoxCollider>(glm::vec3(0.5f));
    // As a solid box the bumper would stop the cart at x = 4.25 instead of 5.
    sensor->SetIsTrigger(true);
    auto* bumperRecorder = bumper->AddComponent<PhysicsRecorder>();
    Seconds(3.0f);  // the sensor reaches the wall after 2.125 s, the cart's box at 2.5 s
    ASSERT_EQ(bumperRecorder->Count("TriggerEnter"), 1);
    EXPECT_EQ(bumperRecorder->First("TriggerEnter")->other.Get(), wall->GetComponent<BoxCollider>());
    EXPECT_TRUE(bumperRecorder->First("TriggerEnter")->other->gameObject()->isStatic());
    EXPECT_GT(bumperRecorder->Count("TriggerStay"), 0);
    EXPECT_EQ(cartRecorder->Count("TriggerEnter"), 1);  // the body's object hears its sensor
    // The step counter is compared with time over the 0.02 s step: 2.125 / 0.02 is about 106.
    EXPECT_NEAR(static_cast<double>(bumperRecorder->First("TriggerEnter")->step), 2.125 / 0.02, 2.0);
    EXPECT_EQ(cartRecorder->Count("CollisionEnter"), 1);
    // Stopped by the wall (box front at 5.5 m), not earlier by its own sensor.
    EXPECT_NEAR(cart->transform()->position().x, 5.0f, 0.05f);
}
