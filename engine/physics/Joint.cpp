/*
 * Ties a joint's lifetime to the physics world: enabling registers it with the current world, and
 * disabling or destroying it removes it from the one it is registered with.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/JointNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() : _native(std::make_unique<physics_detail::JointNative>()) {}

Joint::~Joint() {
    if (PhysicsWorld* world = _native ? _native->world : nullptr) world->Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // Passing nullptr after the partner was destroyed still counts as a change: an expired
    // reference keeps the joint idle, an empty one joins it to the world.
    if (_connectedBody.Get() == body && !_connectedBody.Expired()) return;
    _connectedBody = body;
    ConstraintChanged();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    ConstraintChanged();
}

void Joint::ConstraintChanged() {
    _native->rebuild = true;
    if (_native->world) _native->world->MarkDirty();
}

glm::vec3 Joint::currentForce() const { return _native->lastForce; }

glm::vec3 Joint::currentTorque() const { return _native->lastTorque; }

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Joint::OnDisable() {
    if (_native->world) _native->world->Remove(*this);
}

}  // namespace engine
