/*
 * Keeps the Bullet world in step with the scene's components and transforms, and copies simulated
 * poses back to the transforms. SyncWorld first redoes the structure when the dirty flag is set,
 * then goes over each body and each standalone object for moved children, teleports, layers and
 * moved scenery, and ends with the pair filter and the riding triggers. All state lives in
 * WorldState and in the native part of each body and collider. The poses recorded there as written
 * or placed are compared exactly with the transforms, which is how a move made by game code is
 * told from a simulated one.
 */
#include "engine/physics/WorldSync.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderNative.h"
#include "engine/physics/JointSolver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

namespace {

// Relative poses are worked out again from world poses at every sync, so float noise must not
// count as a change: a larger difference costs a compound rebuild.
constexpr float kPoseTolerance = 1e-4f;  // metres; relative poses closer than this are unchanged

// The search starts at the collider's own object and goes up, so the nearest body wins. A body
// that is not registered is passed over and a higher one can still take the collider. Null means
// the collider is scenery.
Rigidbody* OwnerBody(const Collider& collider) {
    for (Transform* t = collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->native()->registered) return body;
    }
    return nullptr;
}

// A root has depth 0 and its grandchild 2. WritePoses depends on the order made from these
// numbers.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The shape origin of a collider in its body object's frame (metres, not scaled by the
// body's rotation), from the transforms' current world matrices.
void RelativePose(const Collider& collider, const Transform& bodyTransform, glm::vec3& position, glm::quat& rotation) {
    const Transform& t = *collider.transform();
    const glm::vec3 scale = t.lossyScale();
    // The shape centre is in local units, so it is scaled before it is rotated. With scale 2,
    // centre (0,1,0), no rotation, the collider at (5,0,0) and the body at (5,1,0), the origin is
    // (5,2,0) and the relative position (0,1,0).
    const glm::vec3 origin = t.position() + t.rotation() * (scale * collider.shapeCenter());
    const glm::quat inverse = glm::inverse(bodyTransform.rotation());
    position = inverse * (origin - bodyTransform.position());
    rotation = SafeNormalize(inverse * t.rotation());
}

// Compares axis by axis, limit included, not by distance. A NaN on any axis counts as different.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// q and -q are the same rotation, so the sign of the dot product is dropped.
bool Near(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-7f; }

// Uses the box at the object's current transform, so code that moves an object calls this before
// and after the move: bodies at the old place may have lost their support, those at the new place
// may now be touched.
void WakeAround(WorldState& world, const btCollisionObject& object) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    world.WakeBodiesIn(ToGlm(min), ToGlm(max));
}

// The wake comes first because it needs the shape and place the object still has. The shape
// reference is let go only once Bullet no longer holds the object; the object itself is kept for a
// later return.
void RemoveStandalone(WorldState& world, ColliderNative& n) {
    if (!n.objectInWorld) return;
    WakeAround(world, *n.object);
    world.world->removeCollisionObject(n.object.get());
    n.objectInWorld = false;
    n.objectShape.reset();
}

// Static scenery and triggers have an object of their own. Riding triggers are moved
// with their body each sub-step; static ones follow their transform.
void EnsureStandalone(WorldState& world, ColliderNative& n, bool wanted) {
    if (!wanted || !n.shape) {
        RemoveStandalone(world, n);
        return;
    }
    if (!n.object) {
        n.object = std::make_unique<btCollisionObject>();
        // Bullet stores the bare address, so the tag must live as long as the object does.
        n.object->setUserPointer(&n.tag);
    }
    const bool riding = n.assignedBody != nullptr;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (n.owner.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Either a new shape or a change of role (riding, static, trigger) takes the object out and
    // adds it again. Otherwise it stays, and its contacts with it; plain moves are left to
    // SyncWorld.
    const bool changed = n.object->getCollisionShape() != n.shape.get() || n.object->getCollisionFlags() != flags;
    if (n.objectInWorld && !changed) return;
    RemoveStandalone(world, n);
    // A second reference to the shape. EnsureShape may already have replaced n.shape by the next
    // sync, while the object in Bullet still points to the old one and RemoveStandalone still
    // measures it.
    n.objectShape = n.shape;
    n.object->setCollisionShape(n.shape.get());
    n.object->setCollisionFlags(flags);
    n.object->setFriction(0.6f);
    const Transform& t = *n.owner.transform();
    // Recording the pose used here keeps SyncWorld from taking the fresh object for moved scenery.
    n.placedPosition = t.position();
    n.placedRotation = t.rotation();
    const glm::vec3 origin = n.placedPosition + n.placedRotation * (t.lossyScale() * n.owner.shapeCenter());
    n.object->setWorldTransform(ToBt(origin, n.placedRotation));
    world.world->addCollisionObject(n.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet skips a pair when both objects are inactive, so a riding trigger must stay active to
    // keep meeting sleeping bodies. The state is forced because a plain set does not override
    // DISABLE_DEACTIVATION when a riding object becomes static.
    n.object->forceActivationState(riding ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    n.objectInWorld = true;
    WakeAround(world, *n.object);
}

// Order counts: children are gathered in the order of world.colliders, so equal sets in another
// order are different. The revision makes a difference even where the shape pointer is the same.
bool SameChildren(const std::vector<CompoundChild>& a, const std::vector<CompoundChild>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].collider != b[i].collider || a[i].shape != b[i].shape || a[i].revision != b[i].revision ||
            !Near(a[i].position, b[i].position, kPoseTolerance) || !Near(a[i].rotation, b[i].rotation)) {
            return false;
        }
    }
    return true;
}

// Drops the collision data cached in the object's pairs but leaves the pairs, so the next step
// computes contacts from the current shape. An object without a broadphase proxy has no pairs to
// clean.
void CleanPairs(WorldState& world, btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        world.world->getPairCache()->cleanProxyFromPairs(proxy, world.dispatcher.get());
    }
}

// For a body already in Bullet, the cached contacts and the bounds still describe the old shape,
// so both are renewed before the joint frames. The body is then woken, since its new shape may no
// longer be supported.
void RebuildBody(WorldState& world, Rigidbody& body) {
    BodyNative& n = *body.native();
    n.RebuildShape();
    n.ApplySettings();
    if (n.inBulletWorld) {
        CleanPairs(world, *n.body);
        world.world->updateSingleAabb(n.body.get());
        RefreshConstraintFrames(world, body);
        if (n.body->getActivationState() != DISABLE_DEACTIVATION) n.body->activate(true);
    }
}

void EnterWorld(WorldState& world, Rigidbody& body) {
    BodyNative& n = *body.native();
    const Transform& t = *body.transform();
    n.RebuildShape();
    // The object is placed before it is added, so that its broadphase bounds start at the right
    // spot.
    n.PlaceObject(t.position(), t.rotation(), true);
    n.ApplySettings();
    world.world->addRigidBody(n.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    n.inBulletWorld = true;
    // Bullet resets these when a body is added.
    n.ApplySettings();
    n.poseWritten = true;
    // With the entry pose recorded as written, the teleport test in SyncWorld does not fire right
    // after entry. The kinematic target starts at the same pose.
    n.writtenPosition = t.position();
    n.writtenRotation = t.rotation();
    n.kinematicToPosition = n.writtenPosition;
    n.kinematicToRotation = n.writtenRotation;
    n.body->activate(true);
}

void SyncStructure(WorldState& world) {
    // Cleared first, so a mark set while the passes below run is not lost.
    world.dirty = false;
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        // Once detached, the body counts as outside Bullet and goes through EnterWorld again
        // further down.
        if (n.needsRecreate && n.inBulletWorld) DetachBody(world, *body);
        n.needsRecreate = false;
    }

    // Which body each collider belongs to, and the shapes.
    struct Pending {
        // What each body should own, gathered from scratch and then compared with what it has, so
        // that only bodies that really differ are rebuilt.
        std::vector<CompoundChild> children;
        std::vector<Collider*> triggers;
        std::vector<WheelCollider*> wheels;
    };
    std::vector<Pending> pending(world.bodies.size());
    // Gives each body its slot in pending without a search. The index holds for this pass only,
    // and every registered body must be in world.bodies for it to be valid.
    for (std::size_t i = 0; i < world.bodies.size(); ++i) world.bodies[i]->native()->syncIndex = i;
    auto indexOf = [](const Rigidbody* body) { return body->native()->syncIndex; };
    for (Collider* collider : world.colliders) {
        ColliderNative& n = *collider->native();
        Rigidbody* owner = OwnerBody(*collider);
        const Transform& t = *collider->transform();
        // Must come before the shape is used for the compound or the standalone object below.
        n.EnsureShape(t.lossyScale(), owner != nullptr);
        n.assignedBody = owner;
        n.tag.body = owner;
        n.tag.dynamic = owner && !owner->isKinematic();
        n.tag.trigger = collider->isTrigger();
        // Writing the layer of an object already in Bullet would hide the change from
        // RefreshLayer, and its old pairs would stay.
        if (!n.objectInWorld) n.tag.layer = collider->gameObject()->layer();  // else RefreshLayer's job
        if (owner && n.shape) {
            glm::vec3 position;
            glm::quat rotation;
            RelativePose(*collider, *owner->transform(), position, rotation);
            // A solid collider becomes a child of the body's compound, while a trigger keeps its
            // own object and only remembers its offset. For a body with a box and a trigger below
            // it, the compound holds the box alone.
            Pending& p = pending[indexOf(owner)];
            if (collider->isTrigger()) {
                n.relativePosition = position;
                n.relativeRotation = rotation;
                p.triggers.push_back(collider);
            } else {
                p.children.push_back({collider, n.shape, position, rotation, t.lossyScale(), collider->shapeRevision()});
            }
        }
        // Also takes away the object of a collider that has just become part of a compound, since
        // it is no longer wanted.
        EnsureStandalone(world, n, n.shape && (!owner || collider->isTrigger()));
    }
    for (WheelCollider* wheel : world.wheels) {
        Rigidbody* body = wheel->body();
        if (body && body->native()->registered) pending[indexOf(body)].wheels.push_back(wheel);
    }

    for (std::size_t i = 0; i < world.bodies.size(); ++i) {
        Rigidbody& body = *world.bodies[i];
        BodyNative& n = *body.native();
        Pending& p = pending[i];
        // An equal list is left in place, so an unrelated scene change does not cost this body its
        // contacts.
        if (!SameChildren(n.children, p.children)) {
            n.children = std::move(p.children);
            n.shapesDirty = true;
        }
        n.triggers = std::move(p.triggers);
        if (n.wheels != p.wheels) {
            n.wheels = std::move(p.wheels);
            n.massDirty = true;
        }
        if (!n.inBulletWorld) n.tag.layer = body.gameObject()->layer();
        n.depth = Depth(body.transform());
        n.lossyScale = body.transform()->lossyScale();
        // One branch is enough: entering the world builds the shape and applies the settings, and
        // a rebuild applies the settings too.
        if (!n.inBulletWorld) {
            EnterWorld(world, body);
        } else if (n.shapesDirty) {
            RebuildBody(world, body);
        } else if (n.massDirty) {
            n.ApplySettings();
        }
    }

    world.bodiesByDepth = world.bodies;
    // The stable sort keeps registration order among bodies of equal depth, so the order is the
    // same from run to run.
    std::stable_sort(world.bodiesByDepth.begin(), world.bodiesByDepth.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->native()->depth < b->native()->depth; });
    // Joints and wheels come last, when the registered bodies are in Bullet with their shapes and
    // settings.
    CreatePendingConstraints(world);
    world.wheelSolver->RefreshStates(world);
    world.filterDirty = true;  // new pairs may now pass or fail the filter
}

// Colliders on child objects may have been moved relative to their body.
void CheckChildPoses(Rigidbody& body) {
    BodyNative& n = *body.native();
    const Transform& bodyTransform = *body.transform();
    for (CompoundChild& child : n.children) {
        // A collider on the body's own object cannot move relative to it.
        if (!child.collider || child.collider->transform() == &bodyTransform) continue;
        glm::vec3 position;
        glm::quat rotation;
        RelativePose(*child.collider, bodyTransform, position, rotation);
        // The stored pose is the one last accepted, so small moves add up: with steps of 0.00004 m
        // along one axis, the third reaches 0.00012 m and marks the shape.
        if (!Near(position, child.position, kPoseTolerance) || !Near(rotation, child.rotation)) {
            child.position = position;
            child.rotation = rotation;
            n.shapesDirty = true;
        }
    }
    for (Collider* trigger : n.triggers) {
        ColliderNative& cn = *trigger->native();
        if (trigger->transform() == &bodyTransform) continue;
        // Taken over without a tolerance, because a new trigger offset needs no compound rebuild.
        RelativePose(*trigger, bodyTransform, cn.relativePosition, cn.relativeRotation);
    }
}

void RefreshLayer(WorldState& world, btCollisionObject& object, ObjectTag& tag, int layer) {
    if (tag.layer == layer) return;
    // The tag changes before the proxy is refreshed, so code that reads it while pairs are formed
    // anew sees the new layer.
    tag.layer = layer;
    CleanPairs(world, object);
    world.world->refreshBroadphaseProxy(&object);
}

}  // namespace

void SyncWorld(WorldState& world) {
    // The loops below rely on owners, shapes and Bullet membership being up to date.
    if (world.dirty) SyncStructure(world);

    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld) continue;
        CheckChildPoses(*body);
        // Catches children that CheckChildPoses has just found moved, as well as marks set
        // earlier.
        if (n.shapesDirty) {
            RebuildBody(world, *body);
        } else if (n.massDirty) {
            n.ApplySettings();
        }
        RefreshLayer(world, *n.body, n.tag, body->gameObject()->layer());
        if (body->isKinematic()) continue;
        // A transform moved by game code teleports its dynamic body.
        const Transform& t = *body->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        // An exact test works because WritePoses records what the transform returns. These are
        // world poses, so moving a parent object teleports the body too.
        if (!n.poseWritten || position != n.writtenPosition || rotation != n.writtenRotation) {
            n.PlaceObject(position, rotation, true);
            // Bounds are renewed at once, so a query made before the next step finds the body at
            // its new place.
            world.world->updateSingleAabb(n.body.get());
            n.body->activate(true);
            n.poseWritten = true;
            n.writtenPosition = position;
            n.writtenRotation = rotation;
        }
    }

    for (Collider* collider : world.colliders) {
        ColliderNative& n = *collider->native();
        if (!n.objectInWorld) continue;
        RefreshLayer(world, *n.object, n.tag, collider->gameObject()->layer());
        // Objects that ride on a body are placed at the end of the sync, and objects marked static
        // are not followed.
        if (n.assignedBody || collider->gameObject()->isStatic()) continue;
        // Scenery moved by game code follows its transform (and wakes what rested on it).
        const Transform& t = *collider->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        if (position == n.placedPosition && rotation == n.placedRotation) continue;
        const glm::vec3 scale = t.lossyScale();
        if (!Near(scale, n.shapeScale, 1e-6f)) {
            world.dirty = true;  // the shape itself changes: rebuilt with the structure
        }
        WakeAround(world, *n.object);
        n.placedPosition = position;
        n.placedRotation = rotation;
        n.object->setWorldTransform(ToBt(position + rotation * (scale * collider->shapeCenter()), rotation));
        world.world->updateSingleAabb(n.object.get());
        WakeAround(world, *n.object);
    }
    // Runs again for scenery whose scale was found changed just above, so its shape is renewed
    // within the same sync.
    if (world.dirty) SyncStructure(world);

    // Comes after both structure passes, since each of them sets this flag.
    if (world.filterDirty) {
        world.filterDirty = false;
        btOverlappingPairCache* cache = world.world->getPairCache();
        struct Remover final : btOverlapCallback {
            btOverlapFilterCallback* filter;
            bool processOverlap(btBroadphasePair& pair) override {
                // Returning true makes Bullet remove the pair, hence the negation.
                return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
            }
        } remover;
        remover.filter = world.filter.get();
        cache->processAllOverlappingPairs(&remover, world.dispatcher.get());
    }
    // Last, so that the triggers get the poses left by teleports and rebuilds.
    PlaceAttachedTriggers(world);
}

void PlaceAttachedTriggers(WorldState& world) {
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || n.triggers.empty()) continue;
        const glm::vec3 position = n.ObjectPosition();
        const glm::quat rotation = n.ObjectRotation();
        for (Collider* trigger : n.triggers) {
            ColliderNative& cn = *trigger->native();
            if (!cn.objectInWorld) continue;
            // The offset is turned by the body and then added: a body at (1,0,0) turned 90 degrees
            // about Y puts an offset of (0,0,2) at (3,0,0). The pose comes from the native body,
            // not from the transform, which may lag behind.
            cn.object->setWorldTransform(ToBt(position + rotation * cn.relativePosition, rotation * cn.relativeRotation));
            world.world->updateSingleAabb(cn.object.get());
        }
    }
}

void WritePoses(WorldState& world) {
    // Parents go first because moving a parent carries its children along; a child written earlier
    // would be dragged off its simulated pose.
    for (Rigidbody* body : world.bodiesByDepth) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || body->isKinematic()) continue;
        if (n.poseWritten && !n.body->isActive()) continue;  // asleep: nothing moved
        Transform& t = *body->transform();
        t.SetPositionAndRotation(n.ObjectPosition(), n.ObjectRotation());
        // Read back instead of storing the simulated pose: a transform may return slightly
        // different values, and the exact test in SyncWorld would take that for a teleport.
        n.writtenPosition = t.position();
        n.writtenRotation = t.rotation();
        n.poseWritten = true;
    }
}

// Constraints go first because they refer to the body, then neighbours are woken while its bounds
// are still known. Forgetting the written pose makes the next sync place the body afresh.
void DetachBody(WorldState& world, Rigidbody& body) {
    BodyNative& n = *body.native();
    DestroyConstraintsOf(world, body);
    if (n.inBulletWorld) {
        WakeAround(world, *n.body);
        CleanPairs(world, *n.body);
        world.world->removeRigidBody(n.body.get());
        n.inBulletWorld = false;
    }
    n.poseWritten = false;
}

// A solid collider of a body has no object of its own, so nothing happens here for it; its
// compound changes at the next structure pass.
void DetachCollider(WorldState& world, Collider& collider) {
    ColliderNative& n = *collider.native();
    RemoveStandalone(world, n);
}

}  // namespace engine::physics_detail
