/*
 * Answers the death camera's questions by casting rays through the physics world and keeping no
 * state between calls. OverGround looks straight down past a point, while Clear looks along one
 * line of sight. ClearOffset runs Clear on the wanted view, then on turned and raised ones until
 * one passes. The ray tests share one filter for what counts as scenery.
 */
#include "game/camera/DeathView.h"

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The wreck's middle rather than its lowest point, which touches the ground.
constexpr float kWreckHeight = 0.8f;  // metres

bool IsScenery(const engine::RaycastHit& hit) {
    return hit.collider && !hit.rigidbody && !hit.collider->isTrigger();
}

}  // namespace

// The ray starts 60 m up, so ground slightly above a sunken point still counts. With the point at
// height 30, ground at 20 gives 10 and passes; ground at 0 gives 30 and fails.
bool DeathView::OverGround(const glm::vec3& point) {
    const glm::vec3 from = point + kUp * kGroundSearch;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, -kUp, kGroundSearch + kMaxAboveGround * 4.0f,
                                                                    engine::Physics::DefaultRaycastLayers,
                                                                    engine::QueryTriggerInteraction::Ignore)) {
        if (!IsScenery(hit)) continue;
        const float above = point.y - hit.point.y;
        if (above > -kGroundSearch && above < kMaxAboveGround) return true;
    }
    return false;
}

bool DeathView::Clear(const glm::vec3& centre, const glm::vec3& direction, float distance) {
    const float length = glm::length(direction);
    // A zero direction cannot be normalised, and no line means nothing in the way.
    if (length < 1e-4f) return true;
    const glm::vec3 from = centre + kUp * kWreckHeight;
    // All hits are examined, because a car nearer than a wall would otherwise hide the wall.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, direction / length, distance,
                                                                    engine::Physics::DefaultRaycastLayers,
                                                                    engine::QueryTriggerInteraction::Ignore)) {
        if (IsScenery(hit)) return false;
    }
    return true;
}

glm::vec3 DeathView::ClearOffset(const glm::vec3& centre, const glm::vec3& offset, float depth) {
    const float distance = glm::length(offset) + depth;
    if (Clear(centre, offset, distance)) return offset;
    const float horizontal = glm::length(glm::vec2(offset.x, offset.z));
    const float range = glm::length(offset);
    const float heading = std::atan2(offset.x, offset.z);
    const float elevation = std::atan2(offset.y, std::max(horizontal, 1e-4f));
    // Lower views first (the loop is open at its sides), then steeper ones.
    for (float rise = 0.0f; rise <= 40.0f; rise += 20.0f) {
        // The cap stops short of the vertical, past which the cosine turns negative and flips the
        // heading. A 60 degree view is tried at 60, 80 and 85.
        const float e = std::min(elevation + glm::radians(rise), glm::radians(85.0f));
        // Heading 0 is skipped on the first pass, having been tested above.
        for (float turn = rise > 0.0f ? 0.0f : kStepDegrees; turn <= 180.0f; turn += kStepDegrees) {
            for (float side : {1.0f, -1.0f}) {
                const float h = heading + side * glm::radians(turn);
                const glm::vec3 candidate =
                    glm::vec3(std::sin(h) * std::cos(e), std::sin(e), std::cos(h) * std::cos(e)) * range;
                if (Clear(centre, candidate, distance)) return candidate;
            }
        }
    }
    return offset;
}
