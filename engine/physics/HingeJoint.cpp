/*
 * Keeps the hinge's settings and reads its angle and speed from the live Bullet constraint. The
 * setters only store a value and flag the constraint for a rebuild by the joint solver; both
 * readings are zero while no constraint exists.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/JointNative.h"

namespace engine {

void HingeJoint::SetAnchor(const glm::vec3& anchor) {
    _anchor = anchor;
    ConstraintChanged();
}

void HingeJoint::SetAxis(const glm::vec3& axis) {
    _axis = axis;
    ConstraintChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    ConstraintChanged();
}

// Order is not enforced here: (90, -200) is stored as (90, -180), and the solver sorts the pair.
void HingeJoint::SetLimits(const JointLimits& limits) {
    _limits = {std::clamp(limits.min, -180.0f, 180.0f), std::clamp(limits.max, -180.0f, 180.0f)};
    ConstraintChanged();
}

void HingeJoint::SetUseSpring(bool use) {
    _useSpring = use;
    ConstraintChanged();
}

void HingeJoint::SetSpring(const JointSpring& spring) {
    _spring = spring;
    ConstraintChanged();
}

float HingeJoint::angle() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(native()->constraint.get());
    if (!c) return 0.0f;
    // Bullet caches the angles, so they are recomputed from the current body poses first.
    c->calculateTransforms();
    return glm::degrees(c->getAngle(0));
}

float HingeJoint::velocity() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(native()->constraint.get());
    if (!c) return 0.0f;
    c->calculateTransforms();
    const btVector3 axis = c->getAxis(0);
    const btVector3 wA = c->getRigidBodyA().getAngularVelocity();
    const btVector3 wB = c->getRigidBodyB().getAngularVelocity();
    return glm::degrees((wA - wB).dot(axis));
}

}  // namespace engine
