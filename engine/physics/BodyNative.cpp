/*
 * Keeps a Bullet rigid body in step with an engine Rigidbody and its child colliders. Bullet
 * places a body by its centre of mass while the object has its own origin, so com, an offset in
 * the object's frame, converts between the two poses. RebuildShape derives com, the inertia and
 * the collision shape from the children and sets massDirty; ApplySettings then hands mass, flags
 * and limits to Bullet and clears it. That order matters, because ApplySettings reads the inertia
 * and shape made by RebuildShape. IntegrateForces turns gravity, pending forces and drag into
 * velocities.
 */
#include "engine/physics/BodyNative.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

constexpr float kPi = 3.14159265358979f;

// Volume of a child shape (m³): exact for the primitives, a fraction of the bounding
// box for hulls.
float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius();
            // Cylinder of height 2 * half-height plus the two caps as one sphere: radius 1 and
            // half-height 1 give about 6.28 + 4.19 = 10.47.
            return kPi * r * r * 2.0f * capsule.getHalfHeight() + 4.0f / 3.0f * kPi * r * r * r;
        }
        default: {
            btVector3 min, max;
            shape.getAabb(btTransform::getIdentity(), min, max);
            const btVector3 e = max - min;
            // A 1 x 2 x 1 box counts as 1.2. The clamps make an inverted (empty) box count as
            // zero.
            return 0.6f * std::max(0.0f, e.x()) * std::max(0.0f, e.y()) * std::max(0.0f, e.z());
        }
    }
}

}  // namespace

// A tag with its own collider answers at once. Otherwise the index selects from the body's
// children, which works because RebuildShape adds shapes to the compound in the order of that
// list. Returns null when there is no body or the index is out of range.
Collider* ObjectTag::ColliderAt(int childIndex) const {
    if (collider) return collider;
    if (!bodyNative) return nullptr;
    // A body of one collider may be simulated without a compound (no child index).
    if (bodyNative->children.size() == 1) return bodyNative->children.front().collider;
    if (childIndex < 0 || childIndex >= static_cast<int>(bodyNative->children.size())) return nullptr;
    return bodyNative->children[static_cast<std::size_t>(childIndex)].collider;
}

// With no motion state, the body's world transform is the only record of the pose. Bullet keeps
// the raw address of tag, a member, so this object must not move in memory while the body exists.
// The unit inertia holds only until ApplySettings sets the real one.
BodyNative::BodyNative(Rigidbody& owner) : owner(owner) {
    tag.body = &owner;
    tag.bodyNative = this;
    compound = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&tag);
}

BodyNative::~BodyNative() {
    // The body points to its shape without owning it, so it is destroyed first.
    body.reset();
    compound.reset();
}

// Steps back from the centre of mass by the rotated offset: body origin (0, 3, 0), com (0, 1, 0)
// and no rotation give (0, 2, 0).
glm::vec3 BodyNative::ObjectPosition() const {
    const btTransform& t = body->getWorldTransform();
    return ToGlm(t.getOrigin()) - ObjectRotation() * com;
}

glm::quat BodyNative::ObjectRotation() const { return ToGlm(body->getWorldTransform().getRotation()); }

glm::vec3 BodyNative::WorldCenterOfMass() const { return ToGlm(body->getWorldTransform().getOrigin()); }

void BodyNative::PlaceObject(const glm::vec3& position, const glm::quat& rotation, bool teleport) {
    const glm::quat r = SafeNormalize(rotation);
    const btTransform t = ToBt(position + r * com, r);
    body->setWorldTransform(t);
    if (teleport) {
        // Bullet interpolates from this second transform, so leaving it at the old pose would
        // smear the jump.
        body->setInterpolationWorldTransform(t);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
    }
    // The world-space inverse inertia depends on the rotation just written.
    body->updateInertiaTensor();
}

void BodyNative::RebuildShape() {
    // Read the pose before com changes below, since ObjectPosition uses it.
    const bool hadPose = inBulletWorld || poseWritten;
    const glm::vec3 oldComWorld = WorldCenterOfMass();
    const glm::vec3 objectPosition = ObjectPosition();
    const glm::quat objectRotation = ObjectRotation();

    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);

    // Mass spread over the solid children by volume.
    struct Part {
        float volume;
        glm::vec3 centroid;  // body object frame
    };
    std::vector<Part> parts;
    parts.reserve(children.size());
    float totalVolume = 0.0f;
    for (const CompoundChild& child : children) {
        btVector3 min, max;
        child.shape->getAabb(btTransform::getIdentity(), min, max);
        const glm::vec3 localCentre = ToGlm((min + max) * 0.5f);
        // The floor keeps totalVolume above zero whenever there are children, so the mass split
        // below can divide by it.
        const float volume = std::max(ShapeVolume(*child.shape), 1e-9f);
        parts.push_back({volume, child.position + child.rotation * localCentre});
        totalVolume += volume;
    }
    const float mass = owner.mass();
    if (owner.hasCenterOfMassOverride()) {
        com = owner.centerOfMassOverride();
    } else if (totalVolume > 0.0f) {
        glm::vec3 sum(0.0f);
        for (const Part& p : parts) sum += p.centroid * p.volume;
        // Volumes 1 and 3 centred at x = 0 and x = 4 put the centre of mass at x = 3.
        com = sum / totalVolume;
    } else {
        com = glm::vec3(0.0f);
    }

    glm::mat3 tensor(0.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const CompoundChild& child = children[i];
        const float m = mass * parts[i].volume / totalVolume;
        btVector3 local;
        child.shape->calculateLocalInertia(m, local);
        const glm::mat3 rot = glm::mat3_cast(child.rotation);
        // The local inertia is diagonal in the child's own axes; R * I * R^T expresses it in the
        // object's axes so the children can be summed.
        const glm::mat3 own = rot * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0),
                                              glm::vec3(0, 0, local.z())) *
                              glm::transpose(rot);
        const glm::vec3 d = parts[i].centroid - com;
        // Parallel axis theorem: mass 2 at d = (0, 3, 0) adds 18 about x and z and nothing about
        // y.
        const glm::mat3 shift = m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        tensor += own + shift;
        compound->addChildShape(ToBt(child.position - com, child.rotation), child.shape.get());
    }
    if (children.empty()) {
        inertia = glm::vec3(0.1f * mass);
    } else {
        const float floor = 1e-4f * mass;
        // Bullet takes inertia as one vector, so the diagonal is used; the floor keeps thin shapes
        // from getting a near-zero inertia and a huge spin response.
        inertia = glm::max(glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]), glm::vec3(floor));
    }
    // A lone collider centred on the centre of mass needs no compound around it (and
    // Bullet's pair tests run faster without one).
    const bool direct = children.size() == 1 && glm::length(children[0].position - com) < 1e-6f &&
                        std::fabs(glm::dot(children[0].rotation, glm::quat(1, 0, 0, 0))) > 1.0f - 1e-7f;
    // With the child used directly, contacts carry no useful child index; ColliderAt covers this
    // by returning the sole child.
    body->setCollisionShape(direct ? children[0].shape.get() : compound.get());

    if (hadPose) {
        // The centre of mass moved inside the object: keep the object where it is and
        // the motion of its material points.
        const glm::vec3 omega = ToGlm(body->getAngularVelocity());
        PlaceObject(objectPosition, objectRotation, true);
        const glm::vec3 shift = WorldCenterOfMass() - oldComWorld;
        // Velocity is stored for the centre of mass, so moving that point by shift adds omega x
        // shift: omega (0, 0, 2) and shift (1, 0, 0) add (0, 2, 0).
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(glm::cross(omega, shift)));
    }
    shapesDirty = false;
    massDirty = true;
}

void BodyNative::ApplySettings() {
    const bool kinematic = owner.isKinematic();
    // Bullet marks zero-mass bodies static itself; the flags are settled after the mass.
    if (kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body->setMassProps(owner.mass(), ToBt(inertia));
    }
    // Bullet calls its contact-added callback only for pairs where an object has the custom
    // material flag. The flags are read after setMassProps, which changes them itself.
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    if (children.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();

    const RigidbodyConstraints c = owner.constraints();
    // A frozen axis gets factor 0, which cancels forces and impulses along it.
    auto freeAxis = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                    freeAxis(RigidbodyConstraints::FreezePositionY),
                                    freeAxis(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                     freeAxis(RigidbodyConstraints::FreezeRotationY),
                                     freeAxis(RigidbodyConstraints::FreezeRotationZ)));
    // IntegrateForces applies drag itself, so Bullet's damping stays off to avoid slowing the body
    // twice.
    body->setDamping(0.0f, 0.0f);
    body->setSleepingThresholds(0.08f, 0.1f);
    body->setFriction(0.6f);
    body->setRestitution(0.0f);

    if (kinematic || !wheels.empty()) {
        // Kinematic bodies and those with wheels never sleep. The change is forced because plain
        // setActivationState ignores requests to leave DISABLE_DEACTIVATION.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
    }

    // Fast small bodies sweep a sphere between steps instead of tunnelling.
    btVector3 min, max;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 extent = (max - min) * 0.5f;
    const float smallest = children.empty() ? 0.0f : std::max(0.0f, std::min({extent.x(), extent.y(), extent.z()}));
    // A 2 x 1 x 4 box has a smallest half-extent of 0.5: moving more than that in one step sweeps
    // a sphere of radius 0.25. A threshold of 0 turns the sweep off.
    body->setCcdMotionThreshold(smallest > 0.0f ? smallest : 0.0f);
    body->setCcdSweptSphereRadius(smallest * 0.5f);

    tag.dynamic = !kinematic;
    tag.trigger = false;
    massDirty = false;
}

}  // namespace engine::physics_detail

namespace engine::physics_detail {

// Advances velocities only; positions are not touched. A sleeping body returns early, so pending
// forces do not wake it here. The owner's mass must not be zero, as it divides the force.
void BodyNative::IntegrateForces(const glm::vec3& gravity, float dt) {
    btRigidBody& b = *body;
    if (!b.isActive()) return;
    glm::vec3 v = ToGlm(b.getLinearVelocity());
    glm::vec3 acceleration = owner.pendingForce() / owner.mass();
    if (owner.useGravity()) acceleration += gravity;
    v += acceleration * ToGlm(b.getLinearFactor()) * dt;
    // Drag 2 at dt 0.02 keeps 0.96 of the speed; the clamp makes very large drag stop the body
    // instead of reversing it.
    v *= std::max(0.0f, 1.0f - owner.drag() * dt);
    glm::vec3 w = ToGlm(b.getAngularVelocity());
    w += ToGlm(b.getInvInertiaTensorWorld() * ToBt(owner.pendingTorque()) * b.getAngularFactor()) * dt;
    w *= std::max(0.0f, 1.0f - owner.angularDrag() * dt);
    const float spin = glm::length(w);
    // Scaling the whole vector limits the spin rate but keeps its axis: 10 rad/s under a limit of
    // 7 is multiplied by 0.7.
    if (spin > owner.maxAngularVelocity() && spin > 0.0f) w *= owner.maxAngularVelocity() / spin;
    b.setLinearVelocity(ToBt(v));
    b.setAngularVelocity(ToBt(w));
}

}  // namespace engine::physics_detail
