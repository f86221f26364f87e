#pragma once
// The game's entry points to the physics world of the running scene: gravity, the
// layer collision matrix and queries. Layer masks are bit masks (1 << layer).

#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast" (2): what ray casts test unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static glm::vec3 gravity();  // m/s², (0, -9.81, 0) by default
    static void SetGravity(const glm::vec3& metresPerSecondSquared);

    // Layers 0..31; pairs marked ignored never touch and never report to each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // What UseGlobal means for queries; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The first collider along the ray (direction need not be unit length).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders touching or inside the box, each once, in creation order.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Queries see bodies and scenery where the last physics step left them, with
    // components added or removed since then already applied. This applies transforms
    // moved by game code as well, now (each step does it anyway).
    static void SyncTransforms();
};

}  // namespace engine
