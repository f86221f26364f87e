/*
 * Static front door to the current physics world: apart from the hit's transform lookup, each call
 * fetches PhysicsWorld::Current() and forwards to it. With no current world, setters do nothing,
 * getters return defaults and queries find nothing, so callers need no check of their own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// Without a world nothing is remembered: after SetGravity with y = -5, this still returns y =
// -9.81.
glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& metresPerSecondSquared) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(metresPerSecondSquared);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

// The default without a world is true, unlike GetIgnoreLayerCollision, which falls back to false.
bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return !world || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitTriggers(hit);
}

// With no world the call stops before the forward, so `hit` keeps whatever the caller had in it;
// read it only after a true result.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

// Passes a null hit because the caller wants only the yes or no answer.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

// An empty list can mean either that nothing overlaps or that there is no world; the two cannot be
// told apart from the result.
std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapBox(center, halfExtents, orientation, layerMask, triggers)
                 : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
