/*
 * Keeps a body's settings and gathered forces on the engine side and passes velocities straight to
 * the Bullet body held in _native. Changes to mass, centre of mass, constraints or kinematic state
 * raise flags there and mark the world dirty, leaving the world to apply them. Continuous forces
 * pile up in _force and _torque, while impulses go through ApplyVelocityChange and
 * ApplyAngularImpulse into the Bullet velocity. Pose and centre of mass are read from the
 * simulation while inBulletWorld is set, and from the transform otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::Rigidbody() : _native(std::make_unique<physics_detail::BodyNative>(*this)) {}

Rigidbody::~Rigidbody() {
    if (_native && _native->world) _native->world->Remove(*this);
}

// massDirty is raised even without a world, so a change made while unregistered is still recorded
// in _native.
void Rigidbody::MarkDirty() {
    _native->massDirty = true;
    if (_native->world) _native->world->MarkDirty();
}

void Rigidbody::SetMass(float kilograms) {
    // Finiteness is tested first because infinity would pass the max: NaN or infinity becomes 1
    // kg, while -3 becomes 1e-6, which keeps the divisions by _mass finite.
    _mass = std::max(1e-6f, std::isfinite(kilograms) ? kilograms : 1.0f);
    _native->shapesDirty = true;  // the inertia scales with the mass
    MarkDirty();
}

void Rigidbody::SetDrag(float perSecond) { _drag = std::max(0.0f, perSecond); }

void Rigidbody::SetAngularDrag(float perSecond) { _angularDrag = std::max(0.0f, perSecond); }

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    // A sleeping body is not simulated, so without waking it would keep hanging in place after
    // gravity is switched on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value must stop here, since a real change asks for the Bullet body to be
    // recreated.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    _native->needsRecreate = true;
    MarkDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    MarkDirty();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = std::max(0.0f, radiansPerSecond); }

glm::vec3 Rigidbody::centerOfMass() const { return _comOverride ? _com : _native->com; }

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    _comOverride = true;
    _com = local;
    _native->shapesDirty = true;
    MarkDirty();
}

void Rigidbody::ResetCenterOfMass() {
    _comOverride = false;
    _native->shapesDirty = true;
    MarkDirty();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (_native->inBulletWorld) return _native->WorldCenterOfMass();
    // The offset is turned by the rotation only; the transform's scale plays no part.
    return transform()->position() + transform()->rotation() * centerOfMass();
}

glm::vec3 Rigidbody::inertiaTensor() const { return _native->inertia; }

glm::vec3 Rigidbody::velocity() const { return ToGlm(_native->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
    _native->body->setLinearVelocity(ToBt(metresPerSecond));
    WakeUp();
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(_native->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    _native->body->setAngularVelocity(ToBt(radiansPerSecond));
    WakeUp();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Spin adds the cross product of angular velocity and arm: velocity (0, 0, 5) with spin (0, 2,
    // 0) at arm (1, 0, 0) gives (0, 0, 5) + (0, 0, -2) = (0, 0, 3).
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

glm::vec3 Rigidbody::GetRelativePointVelocity(const glm::vec3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

glm::vec3 Rigidbody::position() const {
    return _native->inBulletWorld ? _native->ObjectPosition() : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    return _native->inBulletWorld ? _native->ObjectRotation() : transform()->rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    _hasMovePosition = true;
    _movePosition = position;
    WakeUp();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    _hasMoveRotation = true;
    _moveRotation = physics_detail::SafeNormalize(rotation);
    WakeUp();
}

// The two halves are independent: after MovePosition alone, the rotation comes from the transform.
// Both flags are cleared, so a target is handed out once.
void Rigidbody::TakeMoveTarget(glm::vec3& position, glm::quat& rotation) {
    position = _hasMovePosition ? _movePosition : transform()->position();
    rotation = _hasMoveRotation ? _moveRotation : transform()->rotation();
    _hasMovePosition = false;
    _hasMoveRotation = false;
}

void Rigidbody::ApplyVelocityChange(const glm::vec3& dv) {
    if (_isKinematic) return;
    _native->body->setLinearVelocity(_native->body->getLinearVelocity() + ToBt(dv));
    WakeUp();
}

void Rigidbody::ApplyAngularImpulse(const glm::vec3& worldImpulse) {
    if (_isKinematic) return;
    btRigidBody& b = *_native->body;
    if (!_native->inBulletWorld) {
        // Outside the world Bullet's world inertia is stale; use the body's own axes.
        const glm::quat r = transform()->rotation();
        const glm::vec3 local = glm::inverse(r) * worldImpulse;
        // In the body's axes the inertia is one moment per axis, so the division is per component:
        // a local impulse of 6 about an axis with moment 2 adds 3 rad/s. The floor prevents
        // division by zero.
        b.setAngularVelocity(b.getAngularVelocity() + ToBt(r * (local / glm::max(_native->inertia, glm::vec3(1e-9f)))));
    } else {
        // The angular factor multiplies per world axis, so an axis whose factor is 0 gains no
        // spin.
        b.setAngularVelocity(b.getAngularVelocity() + b.getInvInertiaTensorWorld() * ToBt(worldImpulse) * b.getAngularFactor());
    }
    WakeUp();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A single NaN would stay in the running sum and spoil every later force of the step, so it is
    // dropped here.
    if (!physics_detail::IsFinite(force) || _isKinematic) return;
    // With mass 2 and an input of 10, Force gathers 10 N, Acceleration gathers 20 N, Impulse adds
    // 5 m/s and VelocityChange adds 10 m/s. The last two return early because ApplyVelocityChange
    // already wakes the body.
    switch (mode) {
        case ForceMode::Force: _force += force; break;
        case ForceMode::Acceleration: _force += force * _mass; break;
        case ForceMode::Impulse: ApplyVelocityChange(force / _mass); return;
        case ForceMode::VelocityChange: ApplyVelocityChange(force); return;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(transform()->rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!physics_detail::IsFinite(torque) || _isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _torque += torque; break;
        case ForceMode::Acceleration: {
            // An angular acceleration is a torque through the inertia (in the body's axes).
            const glm::quat r = rotation();
            // Turn into the body's axes, multiply by the moments, turn back: unrotated, with
            // inertia (1, 2, 3), an acceleration of (0, 4, 0) gathers a torque of (0, 8, 0).
            _torque += r * (_native->inertia * (glm::inverse(r) * torque));
            break;
        }
        case ForceMode::Impulse: ApplyAngularImpulse(torque); return;
        case ForceMode::VelocityChange:
            _native->body->setAngularVelocity(_native->body->getAngularVelocity() + ToBt(torque));
            WakeUp();
            return;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    AddTorque(transform()->rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!physics_detail::IsFinite(force) || !physics_detail::IsFinite(worldPoint) || _isKinematic) return;
    // The arm starts at the centre of mass, so a force through that point gives no torque.
    const glm::vec3 arm = worldPoint - worldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            const glm::vec3 f = mode == ForceMode::Force ? force : force * _mass;
            _force += f;
            // For example, arm (0, 0, 2) and force (3, 0, 0) add a torque of (0, 6, 0).
            _torque += glm::cross(arm, f);
            WakeUp();
            return;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // A velocity change is first made an impulse so that the spin below uses the same
            // quantity: 3 m/s on 2 kg is 6 N·s, and dividing by the mass again gives back 3 m/s.
            const glm::vec3 impulse = mode == ForceMode::Impulse ? force : force * _mass;
            ApplyVelocityChange(impulse / _mass);
            ApplyAngularImpulse(glm::cross(arm, impulse));
            return;
        }
    }
}

bool Rigidbody::IsSleeping() const {
    return _native->inBulletWorld && !_isKinematic && !_native->body->isActive();
}

void Rigidbody::Sleep() {
    // forceActivationState would overwrite DISABLE_DEACTIVATION, so bodies that must stay awake
    // are turned away before anything changes.
    if (_native->body->getActivationState() == DISABLE_DEACTIVATION) return;
    _native->body->setLinearVelocity(btVector3(0, 0, 0));
    _native->body->setAngularVelocity(btVector3(0, 0, 0));
    _native->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Passing true activates kinematic bodies too and restarts Bullet's idle timer.
    // DISABLE_DEACTIVATION is left alone, since activate would replace it with the ordinary active
    // state.
    if (_native->body->getActivationState() != DISABLE_DEACTIVATION) _native->body->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    // Leaves the world it was registered with, which need not be the current one.
    if (_native->world) _native->world->Remove(*this);
}

void Rigidbody::OnTransformParentChanged() {
    // A new parent can change which body the colliders belong to, so the world has to look at the
    // hierarchy again.
    if (_native->world) _native->world->MarkDirty();
}

}  // namespace engine
