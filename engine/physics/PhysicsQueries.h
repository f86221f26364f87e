#pragma once
// Engine internal: ray casts and box overlaps against the Bullet world, filtered per
// collider (layer mask, triggers, an excluded body with everything hanging below it).

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::physics_detail {

struct WorldState;

struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    // Colliders of this body, and of bodies whose objects hang below its object, are skipped.
    const Rigidbody* excludeBody = nullptr;

    bool Accepts(const Collider& collider) const;
};

bool CastRay(WorldState& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, RaycastHit* hit);
std::vector<RaycastHit> CastRayAll(WorldState& world, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance, const QueryFilter& filter);
std::vector<Collider*> OverlapBox(WorldState& world, const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& orientation, const QueryFilter& filter);

}  // namespace engine::physics_detail
