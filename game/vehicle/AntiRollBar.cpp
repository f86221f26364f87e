/*
 * Each physics step runs in a fixed order: optional balancing forces, the Alive flags, the wheel
 * contact state, then the kill test. The flags are refreshed before that test, so an axle lost in
 * this step counts at once. The first list entry is taken as the front axle and the last as the
 * rear. Results leave through the game manager's messenger; without a manager the contact state is
 * still tracked but nothing is sent.
 */
#include "game/vehicle/AntiRollBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelHit.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"

namespace Tarnwick::Vehicle {

using Messages::BodyPartKillMessage;
using Messages::WheelsOffGroundMessage;
using Messages::WheelsOffGroundMessageBody;
using WheelOffGround = Common::WheelOffGround;

namespace {

// Off the ground: attached and without contact. A wheel torn off never counts.
bool IsOff(const engine::WheelCollider* wheel) {
    return AntiRollBar::IsAttached(wheel) && !wheel->isGrounded();
}

// The end that closes a start state; an end state closes to None.
WheelOffGround EndOf(WheelOffGround start) {
    switch (start) {
        case WheelOffGround::LeftStart: return WheelOffGround::LeftEnd;
        case WheelOffGround::RightStart: return WheelOffGround::RightEnd;
        case WheelOffGround::FrontStart: return WheelOffGround::FrontEnd;
        case WheelOffGround::RearStart: return WheelOffGround::RearEnd;
        case WheelOffGround::AllStart: return WheelOffGround::AllEnd;
        default: return WheelOffGround::None;
    }
}

}  // namespace

bool AntiRollBar::IsAttached(const engine::WheelCollider* wheel) {
    return wheel && wheel->transform()->parent() != nullptr;
}

WheelOffGround AntiRollBar::StateFor(bool frontLeftOff, bool frontRightOff, bool rearLeftOff, bool rearRightOff) {
    if (frontLeftOff && frontRightOff && rearLeftOff && rearRightOff) return WheelOffGround::AllStart;
    // Side pairs are tested before axle pairs, which decides the three-wheel cases: front left,
    // front right and rear left off give LeftStart, not FrontStart. A single wheel or a diagonal
    // pair gives None.
    if (frontLeftOff && rearLeftOff) return WheelOffGround::LeftStart;
    if (frontRightOff && rearRightOff) return WheelOffGround::RightStart;
    if (frontLeftOff && frontRightOff) return WheelOffGround::FrontStart;
    if (rearLeftOff && rearRightOff) return WheelOffGround::RearStart;
    return WheelOffGround::None;
}

void AntiRollBar::Start() { _carRigidBody = GetComponent<engine::Rigidbody>(); }

void AntiRollBar::FixedUpdate() {
    for (Axle& axle : axles) {
        if (UseAxleForces) ApplyAxleForces(axle);
        // An empty wheel reference counts as torn off too.
        if (!IsAttached(axle.wheelLeft.Get()) && !IsAttached(axle.wheelRight.Get())) axle.Alive = false;
    }
    // The two calls below use front() and back(), which are undefined on an empty vector.
    if (axles.empty()) return;
    PublishWheelState();
    KillTest();
}

// The wheel with less travel is pushed up and the other down. With the left at 0.5, the right in
// the air at 1 and antiRollForce 5000, force is -2500, so the left wheel's point gets 2500 N
// upwards and the right gets nothing.
void AntiRollBar::ApplyAxleForces(const Axle& axle) {
    engine::Rigidbody* body = _carRigidBody.Get();
    engine::WheelCollider* left = axle.wheelLeft.Get();
    engine::WheelCollider* right = axle.wheelRight.Get();
    if (!body || !left || !right) return;
    // Suspension travel from the contact point in the wheel's own frame; 1 in the air.
    auto travelOf = [](engine::WheelCollider& wheel, bool& grounded) {
        engine::WheelHit hit;
        grounded = wheel.GetGroundHit(hit);
        // A zero suspension distance would divide by zero below; such a wheel reads as 1 but still
        // counts as grounded.
        if (!grounded || wheel.suspensionDistance() <= 0.0f) return 1.0f;
        const float y = wheel.transform()->InverseTransformPoint(hit.point).y;
        // With radius 0.3, suspension distance 0.2 and the contact at y = -0.4, this gives (0.4 -
        // 0.3) / 0.2 = 0.5.
        return (-y - wheel.radius()) / wheel.suspensionDistance();
    };
    bool leftGrounded = false;
    bool rightGrounded = false;
    const float travelLeft = travelOf(*left, leftGrounded);
    const float travelRight = travelOf(*right, rightGrounded);
    const float force = (travelLeft - travelRight) * axle.antiRollForce;
    if (leftGrounded && IsAttached(left)) {
        body->AddForceAtPosition(-force * left->transform()->up(), left->transform()->position());
    }
    if (rightGrounded && IsAttached(right)) {
        body->AddForceAtPosition(force * right->transform()->up(), right->transform()->position());
    }
}

void AntiRollBar::PublishWheelState() {
    const Axle& front = axles.front();
    const Axle& rear = axles.back();
    // With a single axle both ends are the same object, so its left wheel alone in the air already
    // gives LeftStart.
    const WheelOffGround state = StateFor(IsOff(front.wheelLeft.Get()), IsOff(front.wheelRight.Get()),
                                          IsOff(rear.wheelLeft.Get()), IsOff(rear.wheelRight.Get()));
    if (state == lastWheelState) return;
    // Landing takes two steps: after LeftStart, the first step with no state publishes LeftEnd,
    // and the next turns that end state into None and publishes it. After that the states match
    // and nothing more is sent. A change from one start state straight to another publishes no end
    // for the first.
    const WheelOffGround published = state == WheelOffGround::None ? EndOf(lastWheelState) : state;
    lastWheelState = published;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    auto& messenger = manager->Messenger();
    messenger.Publish(WheelsOffGroundMessage(this, WheelsOffGroundMessageBody(published, CarPosition())));
    // Landing from a side lift also closes the airborne chain.
    if (published == WheelOffGround::LeftEnd || published == WheelOffGround::RightEnd) {
        messenger.Publish(WheelsOffGroundMessage(this, WheelsOffGroundMessageBody(WheelOffGround::AllEnd, CarPosition())));
    }
}

void AntiRollBar::KillTest() {
    // Only a difference between axles triggers the kill; if every axle is dead, the flags agree
    // and nothing is sent.
    const bool first = axles.front().Alive;
    for (const Axle& axle : axles) {
        if (axle.Alive != first) {
            if (GameManager* manager = GameManager::Instance()) {
                // The end reason is noted only during a run, while the kill message goes out in
                // any game state.
                if (manager->GameState() == GameManager::GameStates::Running) {
                    manager->SessionStats.NoteReason(EndReason::AxleLost);
                }
                manager->Messenger().Publish(BodyPartKillMessage(this, Common::BodyPartKillType::ForceKill));
            }
            return;
        }
    }
}

glm::vec3 AntiRollBar::CarPosition() const {
    if (engine::Rigidbody* body = _carRigidBody.Get()) return body->position();
    return transform()->position();
}

}  // namespace Tarnwick::Vehicle
