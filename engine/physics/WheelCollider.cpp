/*
 * Holds a wheel's settings and the results of its last simulated step, and registers the wheel
 * with the physics world. Setters limit their input where needed and store it without notifying
 * the world. The world writes back through SetSimulated and state(), and the ground hit, rpm and
 * pose are worked out from those values on request.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Reads the world recorded at registration, so removal does not depend on which runtime is
// current.
PhysicsWorld* RegisteredWorld(WheelCollider& wheel) { return wheel.native()->world; }
}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    if (PhysicsWorld* world = RegisteredWorld(*this)) world->Remove(*this);
}

void WheelCollider::SetRadius(float metres) { _radius = std::max(1e-3f, std::fabs(metres)); }

void WheelCollider::SetSuspensionDistance(float metres) { _suspensionDistance = std::max(0.0f, metres); }

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    _suspensionSpring = {std::max(0.0f, spring.spring), std::max(0.0f, spring.damper),
                         std::clamp(spring.targetPosition, 0.0f, 1.0f)};
}

void WheelCollider::SetMass(float kilograms) { _mass = std::max(1e-3f, kilograms); }

void WheelCollider::SetWheelDampingRate(float rate) { _dampingRate = std::max(0.0f, rate); }

void WheelCollider::SetBrakeTorque(float newtonMetres) { _brakeTorque = std::max(0.0f, newtonMetres); }

void WheelCollider::ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove) {
    _criticalSpeed = std::max(0.0f, criticalSpeed);
    // At least one sub-step is kept so the solve always has a step to run: 0 becomes 1, and 50
    // becomes 20.
    _stepsBelow = std::clamp(stepsBelow, 1, 20);
    _stepsAbove = std::clamp(stepsAbove, 1, 20);
}

// One turn is 2π radians, so 10 rad/s is about 95.5 rpm.
float WheelCollider::rpm() const { return _omega * 60.0f / (2.0f * 3.14159265358979f); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _state.hit;
    hit.collider = _state.groundCollider.Get();
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform* t = transform();
    const glm::quat frame = t->rotation();
    const glm::vec3 up = frame * glm::vec3(0.0f, 1.0f, 0.0f);
    // With travel 0.5 and a suspension distance of 0.3, the centre sits 0.15 m below the mount.
    position = t->TransformPoint(_center) - up * (_travel * _suspensionDistance);
    const glm::quat steer = glm::angleAxis(glm::radians(_steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat spin = glm::angleAxis(glm::radians(_state.spinDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    // The rightmost factor acts first: the wheel spins about its axle, then the axle is steered.
    // Swapping them would make the steering axis roll with the wheel.
    rotation = frame * steer * spin;
}

Rigidbody* WheelCollider::body() const {
    if (!isActiveAndEnabled()) return nullptr;
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    // A disabled body found here yields nullptr; the search does not continue above it.
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

std::shared_ptr<btCollisionShape> WheelCollider::BuildShape(const glm::vec3& /*scale*/, bool /*onBody*/) const {
    return nullptr;  // the wheel touches the ground through its ray
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* world = RegisteredWorld(*this)) world->Remove(*this);
    // Back to the airborne state, so GetGroundHit reports nothing while disabled; _omega keeps its
    // value.
    _grounded = false;
    _travel = 1.0f;
    _state.groundCollider = nullptr;
}

void WheelCollider::OnTransformParentChanged() {
    if (PhysicsWorld* world = RegisteredWorld(*this)) world->MarkDirty();
}

}  // namespace engine
