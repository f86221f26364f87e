/*
 * Turns joints into Bullet constraints and turns overloads into breaks. A registered joint gets
 * its constraint once its bodies are simulated; its frames are captured in object space and
 * converted to centre-of-mass space when handed to Bullet. Around each sub-step the feedback is
 * cleared before and read after, and an overload destroys the constraint and queues a break.
 * Destroying a constraint leaves the joint in the world's list with its captured frames, so a
 * later pass can build it again at the same relative pose unless it broke.
 */
#include "engine/physics/JointSolver.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/JointNative.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

JointNative::JointNative() = default;

// The constraint holds a plain pointer to the feedback, so it goes first; default destruction, in
// reverse member order, would free the feedback before it.
JointNative::~JointNative() {
    constraint.reset();
    feedback.reset();
}

namespace {

bool Simulated(const Rigidbody* body) { return body && body->native()->registered && body->native()->inBulletWorld; }

// A frame given in an object's own frame, expressed in its Bullet body's frame (which
// sits at the centre of mass).
btTransform ToBodyFrame(const BodyNative& body, const glm::vec3& position, const glm::quat& rotation) {
    return ToBt(position - body.com, rotation);
}

// Records one joint frame twice, in the own object's space and in the partner's (or the world's),
// so both describe the same world pose at this moment. Without rotation, an own object at x = 5
// with its frame at x = 1 and a partner at x = 2 give 6 in the world and 4 for the partner.
void CaptureFrames(Joint& joint, JointNative& n, const BodyNative& own, const BodyNative* other) {
    const glm::vec3 ownPosition = own.ObjectPosition();
    const glm::quat ownRotation = own.ObjectRotation();
    const glm::vec3 scale = joint.transform()->lossyScale();
    glm::vec3 axis = joint.localAxis();
    // Normalising a zero axis would give NaN, so x stands in.
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
    axis = glm::normalize(axis);
    // The constraint's first axis is the hinge axis.
    const glm::quat axisRotation = glm::rotation(glm::vec3(1.0f, 0.0f, 0.0f), axis);
    n.anchorPosition = joint.localAnchor() * scale;
    // A joint that frees nothing holds the same wherever its frame sits; at the centre
    // of mass the solver meets no lever and holds it stiffly.
    n.ownFramePosition = joint.freesAxis() ? n.anchorPosition : own.com;
    n.ownFrameRotation = axisRotation;
    const glm::vec3 worldPosition = ownPosition + ownRotation * n.ownFramePosition;
    const glm::quat worldRotation = ownRotation * axisRotation;
    if (other) {
        const glm::quat inv = glm::inverse(other->ObjectRotation());
        n.otherFramePosition = inv * (worldPosition - other->ObjectPosition());
        n.otherFrameRotation = inv * worldRotation;
    } else {
        n.otherFramePosition = worldPosition;
        n.otherFrameRotation = worldRotation;
    }
    n.framesCaptured = true;
    n.capturedWith = other ? &other->owner : nullptr;
}

void ApplyFrames(JointNative& n, const BodyNative& own, const BodyNative* other) {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(n.constraint.get());
    const btTransform ownFrame = ToBodyFrame(own, n.ownFramePosition, n.ownFrameRotation);
    const btTransform otherFrame = other ? ToBodyFrame(*other, n.otherFramePosition, n.otherFrameRotation)
                                         : ToBt(n.otherFramePosition, n.otherFrameRotation);
    c->setFrames(ownFrame, otherFrame);
}

void Configure(Joint& joint, btGeneric6DofSpring2Constraint& c) {
    // Stiff corrections: a car's parts should not sag on their joints.
    for (int axis = 0; axis < 6; ++axis) {
        c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    // Equal lower and upper limits lock an axis, so all six start locked and only a hinge opens
    // axis 3, the first angular one.
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    c.setAngularLowerLimit(btVector3(0, 0, 0));
    c.setAngularUpperLimit(btVector3(0, 0, 0));
    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        // Limits and target in the angle HingeJoint::angle reports (Bullet's first angle).
        if (hinge->useLimits()) {
            const float a = glm::radians(hinge->limits().min);
            const float b = glm::radians(hinge->limits().max);
            // Sorted because lower above upper would free the hinge: 30 and -45 degrees become
            // -0.785 to 0.524 radians.
            c.setLimit(3, std::min(a, b), std::max(a, b));
        } else {
            c.setLimit(3, 1.0f, -1.0f);  // lower above upper: free
        }
        if (hinge->useSpring()) {
            c.enableSpring(3, true);
            c.setStiffness(3, hinge->spring().spring);
            c.setDamping(3, hinge->spring().damper);
            c.setEquilibriumPoint(3, glm::radians(hinge->spring().targetPosition));
        }
    }
}

}  // namespace

void CreatePendingConstraints(WorldState& world) {
    for (Joint* joint : world.joints) {
        JointNative& n = *joint->native();
        // Comes before the check for an existing constraint, so the same pass builds the
        // replacement. Captured frames are kept, so new limits or springs still measure from the
        // original pose.
        if (n.rebuild) {
            DestroyConstraint(world, *joint);
            n.rebuild = false;
        }
        if (n.constraint || joint->isBroken()) continue;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        if (!Simulated(own)) continue;
        if (joint->connectedBodyRef().Expired()) continue;  // its partner is gone: nothing to hold
        Rigidbody* other = joint->connectedBody();
        if (other == own) other = nullptr;
        if (other && !Simulated(other)) continue;
        BodyNative& ownNative = *own->native();
        BodyNative* otherNative = other ? other->native() : nullptr;
        if (!n.framesCaptured || n.capturedWith != other) CaptureFrames(*joint, n, ownNative, otherNative);

        const btTransform ownFrame = ToBodyFrame(ownNative, n.ownFramePosition, n.ownFrameRotation);
        const btTransform otherFrame = other ? ToBodyFrame(*otherNative, n.otherFramePosition, n.otherFrameRotation)
                                             : ToBt(n.otherFramePosition, n.otherFrameRotation);
        btRigidBody& otherBody = other ? *otherNative->body : btTypedConstraint::getFixedBody();
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*ownNative.body, otherBody, ownFrame, otherFrame);
        Configure(*joint, *c);
        // A hinge away from the centre of mass couples its rows through a long lever;
        // more passes keep it from sagging.
        c->setOverrideNumSolverIterations(joint->freesAxis() ? 40 : 20);
        if (!n.feedback) n.feedback = std::make_unique<btJointFeedback>();
        c->setJointFeedback(n.feedback.get());
        c->enableFeedback(true);
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        world.world->addConstraint(c.get(), !joint->enableCollision());
        n.constraint = std::move(c);
        n.ownBody = own;
        n.connectedBody = other;
        n.inBulletWorld = true;
        ownNative.body->activate(true);
        if (otherNative) otherNative->body->activate(true);
    }
}

// Does nothing without a constraint. Bullet must let go of the constraint before it is freed, and
// the bodies are woken while their pointers are still set; otherwise a sleeping body could hang
// where the joint held it.
void DestroyConstraint(WorldState& world, Joint& joint) {
    JointNative& n = *joint.native();
    if (!n.constraint) return;
    if (n.inBulletWorld) world.world->removeConstraint(n.constraint.get());
    for (Rigidbody* body : {n.ownBody, n.connectedBody}) {
        if (body && body->native()->body->getActivationState() != DISABLE_DEACTIVATION) {
            body->native()->body->activate(true);
        }
    }
    n.constraint.reset();
    n.inBulletWorld = false;
    n.ownBody = nullptr;
    n.connectedBody = nullptr;
}

void DestroyConstraintsOf(WorldState& world, const Rigidbody& body) {
    for (Joint* joint : world.joints) {
        const JointNative& n = *joint->native();
        if (n.constraint && (n.ownBody == &body || n.connectedBody == &body)) DestroyConstraint(world, *joint);
    }
}

void RefreshConstraintFrames(WorldState& world, const Rigidbody& body) {
    for (Joint* joint : world.joints) {
        JointNative& n = *joint->native();
        if (!n.constraint || (n.ownBody != &body && n.connectedBody != &body)) continue;
        ApplyFrames(n, *n.ownBody->native(), n.connectedBody ? n.connectedBody->native() : nullptr);
    }
}

// Bullet writes feedback only for constraints it solves, so without this a joint between sleeping
// bodies would keep the load of an earlier step.
void ResetJointFeedback(WorldState& world) {
    for (Joint* joint : world.joints) {
        JointNative& n = *joint->native();
        if (!n.feedback) continue;
        *n.feedback = btJointFeedback();
    }
}

void BreakOverloadedJoints(WorldState& world) {
    for (Joint* joint : world.joints) {
        JointNative& n = *joint->native();
        if (!n.constraint || !n.feedback) continue;
        const btJointFeedback& fb = *n.feedback;
        const glm::vec3 force = ToGlm(fb.m_appliedForceBodyA);
        const glm::vec3 torqueAboutCom = ToGlm(fb.m_appliedTorqueBodyA);
        const BodyNative& own = *n.ownBody->native();
        // Moves the torque from the centre of mass to the anchor. With the anchor 0.5 m along x
        // and a force of 100 N along y, the force's moment is 50 N·m about z; a reported 50 then
        // leaves zero for the joint itself.
        const glm::vec3 anchor = own.ObjectPosition() + own.ObjectRotation() * n.anchorPosition;
        // The torque the joint itself carries, not the moment of its force about the centre of mass.
        const glm::vec3 torque = torqueAboutCom - glm::cross(anchor - own.WorldCenterOfMass(), force);
        n.lastForce = force;
        n.lastTorque = torque;
        // A load equal to the limit still holds. The broken mark stops CreatePendingConstraints
        // from rebuilding the joint, and the break is queued because the joint list is still being
        // walked.
        if (glm::length(force) > joint->breakForce() || glm::length(torque) > joint->breakTorque()) {
            DestroyConstraint(world, *joint);
            joint->MarkBroken();
            world.jointBreaks.push_back({Ref<Joint>(joint), joint->breakForce()});
        }
    }
}

}  // namespace engine::physics_detail
