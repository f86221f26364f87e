/*
 * Advances the Bullet world by one game step and keeps the registry of bodies, colliders, joints
 * and wheels it is built from. Registering a component mostly queues it and raises a dirty flag;
 * SyncWorld applies the change at the next step, or earlier when a query needs it. Removal acts at
 * once, so that neither Bullet nor another component is left pointing at something gone.
 * Everything shares one WorldState, whose stepping flag keeps syncs out while Bullet is
 * simulating. Game callbacks are held back until the end of the step, when poses are written and
 * the loops over bodies are finished.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderNative.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointNative.h"
#include "engine/physics/JointSolver.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"
#include "engine/physics/WorldState.h"
#include "engine/physics/WorldSync.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kKinematicTeleportDistance = 10.0f;  // metres in one step: a jump, not a motion

// Gravity, gathered forces and drag go into the velocities before Bullet's step so
// that contacts see them within the same step. Bodies with wheels are integrated by
// the wheel solver, in its sub-steps.
void IntegrateForces(WorldState& world, float dt) {
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || body->isKinematic()) continue;
        // Taken before gravity and forces are added, and again in each sub-step. Wheeled bodies
        // get it too, although their integration is left to the wheel solver.
        n.stepStartVelocity = ToGlm(n.body->getLinearVelocity());
        if (n.wheels.empty()) n.IntegrateForces(world.gravity, dt);
    }
}

// Runs once per game step, after the sync and before the sub-steps. Dynamic bodies with a move
// target jump there immediately; kinematic bodies only get a from/to pair, which MoveKinematics
// then walks through.
void PrepareMoves(WorldState& world) {
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld) continue;
        if (!body->isKinematic()) {
            // MovePosition / MoveRotation on a dynamic body: a teleport, velocity kept.
            if (!body->hasMoveTarget()) continue;
            glm::vec3 position;
            glm::quat rotation;
            body->TakeMoveTarget(position, rotation);
            n.PlaceObject(position, rotation, true);
            // The body was moved by hand, so its broadphase box is refreshed now rather than
            // during Bullet's own step; lookups made before that step would otherwise use the old
            // box.
            world.world->updateSingleAabb(n.body.get());
            Transform& t = *body->transform();
            t.SetPositionAndRotation(position, rotation);
            // The pose is read back from the transform instead of copying the target, so the
            // record equals what the transform now returns even if rounding changed it slightly.
            n.writtenPosition = t.position();
            n.writtenRotation = t.rotation();
            continue;
        }
        const bool moved = body->hasMoveTarget();
        // Called with or without a target, because the from/to pair is used for every simulated
        // kinematic body.
        body->TakeMoveTarget(n.kinematicToPosition, n.kinematicToRotation);
        n.kinematicFromPosition = n.ObjectPosition();
        n.kinematicFromRotation = n.ObjectRotation();
        // A 12 m move is a jump: the body is placed at the target and both ends of the range
        // become the target, so the sub-steps hold it still. An 8 m move is swept, 2 m in each of
        // four sub-steps. Exactly 10 m still counts as motion.
        if (glm::distance(n.kinematicFromPosition, n.kinematicToPosition) > kKinematicTeleportDistance) {
            n.PlaceObject(n.kinematicToPosition, n.kinematicToRotation, true);
            n.kinematicFromPosition = n.kinematicToPosition;
            n.kinematicFromRotation = n.kinematicToRotation;
        }
        n.writeMoveTarget = moved;  // a MovePosition target is written back to the transform
    }
}

void MoveKinematics(WorldState& world, float fraction) {
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || !body->isKinematic()) continue;
        // Interpolates from the fixed start of the step, not from the current pose, so errors do
        // not build up. With four sub-steps the fraction runs 0.25, 0.5, 0.75, 1, and the last one
        // lands on the target.
        const glm::vec3 position = glm::mix(n.kinematicFromPosition, n.kinematicToPosition, fraction);
        const glm::quat rotation = glm::slerp(n.kinematicFromRotation, n.kinematicToRotation, fraction);
        n.PlaceObject(position, rotation, false);
    }
}

void WriteKinematicTargets(WorldState& world) {
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || !body->isKinematic() || !n.writeMoveTarget) continue;
        body->transform()->SetPositionAndRotation(n.kinematicToPosition, n.kinematicToRotation);
        // Cleared so that a later step without a new move target does not write this one over the
        // transform again.
        n.writeMoveTarget = false;
    }
}

void DeliverJointBreaks(WorldState& world) {
    // The queue is emptied into a local list first, so a break queued while handlers run cannot
    // disturb this loop and waits for the next delivery.
    std::vector<JointBreakEvent> breaks = std::move(world.jointBreaks);
    world.jointBreaks.clear();
    for (const JointBreakEvent& event : breaks) {
        Joint* joint = event.joint.Get();
        if (!joint) continue;
        GameObject* go = joint->gameObject();
        // Handlers may add or destroy components, so the receivers are collected before any is
        // called, and each reference is resolved again just before its call.
        std::vector<Ref<Behaviour>> receivers;
        if (go->activeInHierarchy()) {
            for (const auto& c : go->components()) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed() && b->awoken()) {
                    receivers.emplace_back(b);
                }
            }
        }
        for (const Ref<Behaviour>& ref : receivers) {
            if (Behaviour* b = ref.Get()) {
                Scene::GuardCall(*b, "OnJointBreak", [&] { b->OnJointBreak(event.breakForce); });
            }
        }
        // Looked up again because a handler may have destroyed the joint itself. The joint goes
        // even when its object is inactive and nobody was told.
        if (Joint* still = event.joint.Get()) Destroy(still);
    }
}

template <class T>
void EraseFrom(std::vector<T*>& list, T* item) {
    // An item that is not in the list leaves it unchanged; callers rely on this, for instance when
    // removing a collider that is not among a body's triggers.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<WorldState>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered outlives the world: cut it loose.
    WorldState& w = *_state;
    // Each loop walks a copy because Remove erases from the original list. Joints go first and
    // bodies last, since constraints, wheels and colliders refer to bodies.
    for (Joint* joint : std::vector<Joint*>(w.joints)) Remove(*joint);
    for (WheelCollider* wheel : std::vector<WheelCollider*>(w.wheels)) Remove(*wheel);
    for (Collider* collider : std::vector<Collider*>(w.colliders)) Remove(*collider);
    for (Rigidbody* body : std::vector<Rigidbody*>(w.bodies)) Remove(*body);
}

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    if (PhysicsWorld* world = runtime.GetSubsystem<PhysicsWorld>()) return *world;
    return *runtime.AddSubsystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &Install(*runtime) : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    WorldState& w = *_state;
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(dt > 0.0f)) return;
    SyncWorld(w);
    PrepareMoves(w);
    const int parts = std::max(1, w.substeps);
    // A step of 0.02 s in four parts gives h = 0.005 s.
    const float h = dt / static_cast<float>(parts);
    for (int i = 0; i < parts; ++i) {
        // Kinematic bodies move first, then the triggers riding on bodies, so that this sub-step's
        // collision detection sees both in their new places.
        MoveKinematics(w, static_cast<float>(i + 1) / static_cast<float>(parts));
        PlaceAttachedTriggers(w);
        IntegrateForces(w, h);
        w.wheelSolver->Step(w, h);
        ResetJointFeedback(w);
        // Code that Bullet calls back during the step may run queries; while this is set they skip
        // the sync, which would change the world under the running simulation.
        w.stepping = true;
        // With zero as the maximum sub-step count Bullet advances by exactly h in one step,
        // without saving up leftover time or interpolating poses.
        w.world->stepSimulation(h, 0, h);
        w.stepping = false;
        BreakOverloadedJoints(w);
    }
    // Cleared only after the last sub-step, so a gathered force acts for the whole step: 10 N over
    // four parts of 0.005 s gives 0.2 N·s, the same as one part of 0.02 s.
    for (Rigidbody* body : w.bodies) {
        body->pendingForce() = glm::vec3(0.0f);
        body->pendingTorque() = glm::vec3(0.0f);
    }
    // The order matters: poses reach the transforms first, then exact kinematic targets, then
    // triggers follow their bodies, and only then are contacts updated. Callbacks come last, so
    // handlers see final poses and may add or remove components.
    WritePoses(w);
    WriteKinematicTargets(w);
    PlaceAttachedTriggers(w);
    w.contacts->Update(w);
    ++w.steps;
    DeliverJointBreaks(w);
    w.contacts->Deliver();
}

void PhysicsWorld::OnSceneUnloading() {
    _state->contacts->Clear();
    // Breaks not yet delivered are dropped, so none is reported after the scene they belong to has
    // gone.
    _state->jointBreaks.clear();
}

void PhysicsWorld::OnSceneCleared() { _state->StartAfresh(); }

glm::vec3 PhysicsWorld::gravity() const { return _state->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& metresPerSecondSquared) {
    _state->gravity = metresPerSecondSquared;
    // Bullet does not move sleeping bodies, so one at rest would otherwise ignore the new gravity
    // until something touched it.
    for (Rigidbody* body : _state->bodies) body->WakeUp();
}

std::shared_ptr<btCollisionShape> PhysicsWorld::SharedTriangleMesh(const PhysicsMesh& mesh, const glm::vec3& scale) {
    return _state->triangleMeshes.Get(mesh, scale);
}

std::size_t PhysicsWorld::triangleMeshBuilds() const { return _state->triangleMeshes.builds(); }

int PhysicsWorld::substeps() const { return _state->substeps; }

// Out-of-range counts are pulled in rather than refused: 0 becomes 1 and 40 becomes 16.
void PhysicsWorld::SetSubsteps(int count) { _state->substeps = std::clamp(count, 1, 16); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers outside 0..31 are ignored without a message; this also keeps the shifts below within
    // 32 bits.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // The matrix holds one row of bits per layer and must stay symmetric, hence the two calls.
    // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int a, int b) {
        if (ignore) {
            _state->ignoreLayers[static_cast<std::size_t>(a)] |= 1u << b;
        } else {
            _state->ignoreLayers[static_cast<std::size_t>(a)] &= ~(1u << b);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs already found are dropped; pairs that may now touch are looked for again.
    _state->filterDirty = true;
    btCollisionObjectArray& objects = _state->world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        _state->world->getPairCache()->cleanProxyFromPairs(objects[i]->getBroadphaseHandle(), _state->dispatcher.get());
        _state->world->refreshBroadphaseProxy(objects[i]);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Invalid layers read as not ignored, matching the setter, which never stores them.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !_state->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::queriesHitTriggers() const { return _state->queriesHitTriggers; }

void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _state->queriesHitTriggers = hit; }

namespace {
// The filter's excludeBody stays nullptr, so queries made through the world skip no body.
QueryFilter MakeFilter(const WorldState& w, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return filter;
}

// Queries see the world as the last step left it (like transforms moved since then),
// but never a collider that has been removed: structural changes are applied first.
void SyncForQuery(WorldState& w) {
    if (!w.stepping && (w.dirty || w.filterDirty)) SyncWorld(w);
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    SyncForQuery(*_state);
    return CastRay(*_state, origin, direction, maxDistance, MakeFilter(*_state, layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    SyncForQuery(*_state);
    return CastRayAll(*_state, origin, direction, maxDistance, MakeFilter(*_state, layerMask, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    SyncForQuery(*_state);
    return physics_detail::OverlapBox(*_state, center, halfExtents, orientation,
                                      MakeFilter(*_state, layerMask, triggers));
}

void PhysicsWorld::SyncTransforms() {
    // Unlike the queries, this syncs even when no dirty flag is set, so that transform moves alone
    // are picked up.
    if (!_state->stepping) SyncWorld(*_state);
}

// Only registers the body. Until a sync puts it into Bullet, Contains is false and bodyCount
// leaves it out.
void PhysicsWorld::Add(Rigidbody& body) {
    BodyNative& n = *body.native();
    if (n.registered) return;
    n.registered = true;
    n.world = this;
    _state->bodies.push_back(&body);
    MarkDirty();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyNative& n = *body.native();
    if (!n.registered || n.world != this) return;
    DetachBody(*_state, body);
    // Its colliders fall back to the next body up (or the scenery) at the next sync;
    // until then nothing may point at the body.
    for (Collider* trigger : n.triggers) {
        ColliderNative& cn = *trigger->native();
        // Triggers have their own Bullet objects, so each is detached before its link to the body
        // is cut. It stays registered and can be assigned again.
        DetachCollider(*_state, *trigger);
        cn.assignedBody = nullptr;
        cn.tag.body = nullptr;
    }
    n.triggers.clear();
    for (CompoundChild& child : n.children) {
        // The entry may be empty already, because removing a collider blanks its child instead of
        // erasing it.
        if (child.collider) child.collider->native()->assignedBody = nullptr;
    }
    n.shapesDirty = true;
    // Passes the wheel's current angular speed back in, so that it is not reset when the body
    // goes.
    for (WheelCollider* wheel : n.wheels) wheel->SetSimulated(false, 1.0f, wheel->angularSpeed());
    n.wheels.clear();
    n.registered = false;
    n.world = nullptr;
    EraseFrom(_state->bodies, &body);
    EraseFrom(_state->bodiesByDepth, &body);
    MarkDirty();
}

void PhysicsWorld::Add(Collider& collider) {
    ColliderNative& n = *collider.native();
    if (n.registered) return;
    n.registered = true;
    n.world = this;
    _state->colliders.push_back(&collider);
    MarkDirty();
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderNative& n = *collider.native();
    if (!n.registered || n.world != this) return;
    DetachCollider(*_state, collider);
    if (Rigidbody* body = n.assignedBody) {
        BodyNative& bn = *body->native();
        // The compound keeps the shape alive until it is rebuilt at the next sync.
        for (CompoundChild& child : bn.children) {
            // Blanked, not erased: the compound still holds its old shapes, and erasing here would
            // shift the later entries away from Bullet's child indices.
            if (child.collider == &collider) child.collider = nullptr;
        }
        EraseFrom(bn.triggers, &collider);
        bn.shapesDirty = true;
    }
    n.assignedBody = nullptr;
    n.tag.body = nullptr;
    n.registered = false;
    n.world = nullptr;
    EraseFrom(_state->colliders, &collider);
    MarkDirty();
}

void PhysicsWorld::Add(Joint& joint) {
    JointNative& n = *joint.native();
    // A joint has no separate registered flag; a world pointer that is set means it is taken, by
    // this world or another.
    if (n.world) return;
    n.world = this;
    _state->joints.push_back(&joint);
    MarkDirty();
}

void PhysicsWorld::Remove(Joint& joint) {
    JointNative& n = *joint.native();
    if (n.world != this) return;
    // The constraint is destroyed right here, which leaves nothing for a sync to do, so the world
    // is not marked dirty.
    DestroyConstraint(*_state, joint);
    n.world = nullptr;
    EraseFrom(_state->joints, &joint);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    ColliderNative& n = *wheel.native();
    if (n.registered) return;
    n.registered = true;
    n.world = this;
    _state->wheels.push_back(&wheel);
    MarkDirty();
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    ColliderNative& n = *wheel.native();
    if (!n.registered || n.world != this) return;
    for (Rigidbody* body : _state->bodies) {
        auto& wheels = body->native()->wheels;
        // Bodies that do not hold this wheel are passed over, so their mass is not needlessly
        // marked for an update.
        if (std::find(wheels.begin(), wheels.end(), &wheel) == wheels.end()) continue;
        EraseFrom(wheels, &wheel);
        body->native()->massDirty = true;  // a body without wheels may sleep again
    }
    n.registered = false;
    n.world = nullptr;
    EraseFrom(_state->wheels, &wheel);
    MarkDirty();
}

void PhysicsWorld::MarkDirty() { _state->dirty = true; }

bool PhysicsWorld::Contains(const Rigidbody& body) const {
    return body.native()->world == this && body.native()->inBulletWorld;
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(_state->bodies.begin(), _state->bodies.end(),
                                          [](const Rigidbody* b) { return b->native()->inBulletWorld; }));
}

std::int64_t PhysicsWorld::stepCount() const { return _state->steps; }

}  // namespace engine
