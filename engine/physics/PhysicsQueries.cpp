/*
 * Runs ray casts and box overlaps on the Bullet world and turns what Bullet reports into engine
 * colliders. Filtering happens twice: whole objects are sifted before Bullet tests their shapes,
 * then each reported contact is traced through the object's tag to one collider and judged again,
 * since the colliders of one compound can differ in layer and trigger flag. Rays are first reduced
 * to a unit direction and a finite length, and Bullet's hit fraction is scaled back to a distance.
 * Nothing here syncs the world, so that has to happen before the call.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

namespace {

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// A collider without a body, such as scenery, is never excluded.
bool ExcludedBody(const QueryFilter& filter, const Rigidbody* body) {
    if (!filter.excludeBody || !body) return false;
    return body == filter.excludeBody || body->transform()->IsChildOf(*filter.excludeBody->transform());
}

bool Accepts(const QueryFilter& filter, const Collider& collider, const Rigidbody* body) {
    return filter.Accepts(collider) && !ExcludedBody(filter, body);
}

// Object-level test: a standalone collider is judged at once; a compound only by its body.
bool MayHit(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider) return Accepts(filter, *tag->collider, tag->body);
    // A compound's tag names no single collider, so layer and trigger flag have to wait until a
    // hit tells which child was struck.
    return !ExcludedBody(filter, tag->body);
}

struct Resolved {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    int triangle = -1;
};

// Turns a raw Bullet hit into collider, body and triangle. An empty result means the hit does not
// count, and both ray callbacks then carry on as if it had not been reported.
Resolved Resolve(const QueryFilter& filter, const btCollisionWorld::LocalRayResult& result) {
    const ObjectTag* tag = TagOf(result.m_collisionObject);
    if (!tag) return {};
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = tag->ColliderAt(index);
    if (!collider || !Accepts(filter, *collider, tag->body)) return {};
    // The index is a triangle only when the object is a single collider. On a compound it has
    // served to pick the child, so the triangle is given as -1.
    return {collider, tag->body, tag->collider ? index : -1};
}

struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter(filter) {
        // The default sub-simplex cast is centimetres off on large boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Held by reference: the filter must outlive the cast.
    const QueryFilter& filter;
    Resolved best;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Resolved r = Resolve(filter, result);
        // Returning the unchanged fraction keeps the ray at its present length, so a rejected
        // collider does not hide what lies behind it.
        if (!r.collider) return m_closestHitFraction;
        // No comparison is needed, because Bullet reports only hits no farther than
        // m_closestHitFraction, and the base call below lowers that to this hit. The last accepted
        // hit is therefore the nearest, and best stays in step with the base class's fraction and
        // normal.
        best = r;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

// Collects the accepted hits instead of narrowing down to one. m_closestHitFraction keeps its
// starting value of 1, so the ray is never shortened and the hits arrive in no useful order.
struct AllHits final : btCollisionWorld::RayResultCallback {
    AllHits(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : from(from), to(to), filter(filter) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btVector3 from, to;
    const QueryFilter& filter;
    struct Hit {
        Resolved r;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Resolved r = Resolve(filter, result);
        if (!r.collider) return m_closestHitFraction;
        // Bullet gives some normals in the object's own frame. Those are turned by the object's
        // rotation so that the stored ones are all in world space.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        hits.push_back({r, static_cast<float>(result.m_hitFraction), normal});
        return m_closestHitFraction;  // keep looking past this hit
    }
};

RaycastHit MakeHit(const Resolved& r, const glm::vec3& origin, const glm::vec3& unit, float length, float fraction,
                   const btVector3& normal) {
    RaycastHit hit;
    // Fractions run from 0 at the origin to 1 at the end of the ray: 0.25 on a 40 m ray is a
    // distance of 10 m.
    hit.distance = fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(ToGlm(normal));
    hit.collider = r.collider;
    hit.rigidbody = r.body;
    hit.triangleIndex = r.triangle;
    return hit;
}

// Rays need a finite end; "unbounded" reaches far past any level.
constexpr float kLongestRay = 100000.0f;

bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit,
                float& length) {
    const float d = glm::length(direction);
    // Written as a negated comparison so that a NaN length is rejected along with a zero
    // direction. An infinite maxDistance passes here and is capped below.
    if (!(d > 1e-12f) || !IsFinite(origin) || std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return false;
    }
    unit = direction / d;
    length = std::min(maxDistance, kLongestRay);
    return true;
}

}  // namespace

bool QueryFilter::Accepts(const Collider& collider) const {
    if (collider.isTrigger() && !hitTriggers) return false;
    const int layer = collider.gameObject()->layer();
    // Bit number layer decides: with mask 5 (binary 101) layers 0 and 2 pass and layer 1 does not.
    return ((layerMask >> layer) & 1) != 0;
}

// hit may be null when only yes or no is wanted, and it is left untouched on a miss.
bool CastRay(WorldState& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, RaycastHit* hit) {
    glm::vec3 unit;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return false;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    ClosestHit callback(from, to, filter);
    world.world->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.best.collider) return false;
    if (hit) *hit = MakeHit(callback.best, origin, unit, length, callback.m_closestHitFraction, callback.m_hitNormalWorld);
    return true;
}

std::vector<RaycastHit> CastRayAll(WorldState& world, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance, const QueryFilter& filter) {
    std::vector<RaycastHit> result;
    glm::vec3 unit;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return result;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    AllHits callback(from, to, filter);
    world.world->rayTest(from, to, callback);
    // The loop below keeps the first entry for a collider, so it relies on this order to keep the
    // nearest. Equal fractions stay in the order Bullet reported them.
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const AllHits::Hit& a, const AllHits::Hit& b) { return a.fraction < b.fraction; });
    for (const AllHits::Hit& h : callback.hits) {
        // One hit per collider: the nearest (a mesh reports every triangle it crosses).
        const bool seen = std::any_of(result.begin(), result.end(),
                                      [&](const RaycastHit& r) { return r.collider == h.r.collider; });
        if (!seen) result.push_back(MakeHit(h.r, origin, unit, length, h.fraction, h.normal));
    }
    return result;
}

std::vector<Collider*> OverlapBox(WorldState& world, const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& orientation, const QueryFilter& filter) {
    std::vector<Collider*> found;
    // Negative extents are mirrored and flat ones get a little thickness: (-1, 0, 2) becomes (1,
    // 0.0001, 2).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    box.setMargin(0.0f);
    // The probe is never added to the world. It and its shape live on the stack just for the
    // contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(ToBt(center, orientation));

    struct Touching final : btCollisionWorld::ContactResultCallback {
        Touching(const btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& found)
            : probe(probe), filter(filter), found(found) {}
        const btCollisionObject& probe;
        const QueryFilter& filter;
        std::vector<Collider*>& found;

        bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(filter, proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                                 const btCollisionObjectWrapper* wrap1, int, int index1) override {
            // Bullet also reports points across small gaps. Up to 1 mm apart counts as touching,
            // and overlap has a negative distance.
            if (cp.getDistance() > 1e-3f) return 0;
            // The probe can be on either side of the pair, and the child index must be taken from
            // the same side as the other object.
            const bool probeFirst = wrap0->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
            const ObjectTag* tag = TagOf(other->getCollisionObject());
            if (!tag) return 0;
            Collider* collider = tag->ColliderAt(probeFirst ? index1 : index0);
            if (!collider || !Accepts(filter, *collider, tag->body)) return 0;
            // One collider can yield several contact points, so repeats are dropped here.
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
            return 0;
        }
    } callback(probe, filter, found);
    world.world->contactTest(&probe, callback);
    // Sorting by instance ID makes the result independent of the order in which Bullet found the
    // contacts.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return found;
}

}  // namespace engine::physics_detail
