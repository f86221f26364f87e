/*
 * Copies the physics wheel's world pose to the visible model. Start places the model once and
 * launches an endless coroutine that calls Step after each fixed update; Step limits the rate and
 * Follow makes the move.
 */
#include "game/vehicle/Suspension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WheelCollider.h"

namespace Tarnwick::Vehicle {

namespace {

constexpr float kMinInterval = 1.0f / 60.0f;  // real seconds between moves

}  // namespace

void Suspension::Start() {
    _lastUpdate = engine::Time::realtimeSinceStartup();
    _wheelCollider = GetComponent<engine::WheelCollider>();
    Follow();
    StartCoroutine(FollowEachStep());
}

engine::Routine Suspension::FollowEachStep() {
    for (;;) {
        engine::WaitForFixedUpdate step;
        co_await step;
        Step();
    }
}

void Suspension::Step() {
    if (!transform()->parent()) return;  // torn off the car
    const float now = engine::Time::realtimeSinceStartup();
    // Real time is compared, so physics steps run back to back within a sixtieth of a second move
    // the model once.
    if (now - _lastUpdate < kMinInterval) return;
    _lastUpdate = now;
    Follow();
}

void Suspension::Follow() {
    engine::GameObject* model = WheelModel.Get();
    engine::WheelCollider* wheel = _wheelCollider.Get();
    if (!model || !wheel || !transform()->parent()) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    engine::Transform* t = model->transform();
    t->SetRotation(rotation);
    // Replaces the wheel's steering and spin with the parent's rotation; the position below still
    // follows the suspension.
    if (!SteerAngleEnabled) t->SetRotation(transform()->parent()->rotation());
    // Applied about the model's own axes. The rotation is set afresh above on each call, otherwise
    // the offset would add up.
    t->SetLocalRotation(t->localRotation() * engine::Rotation::Euler(LocalRotationOffset));
    t->SetPosition(position);
}

}  // namespace Tarnwick::Vehicle
