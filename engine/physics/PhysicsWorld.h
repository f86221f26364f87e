#pragma once
// The physics subsystem of a Runtime: owns the Bullet world and steps it in FixedStep.
// Each game step it applies changes made by game code (bodies and colliders added,
// removed, reparented or teleported), integrates gathered forces, solves the wheels,
// simulates (in `substeps` equal parts), breaks overloaded joints, writes the bodies'
// poses to their transforms and then sends the buffered joint-break, trigger and
// collision callbacks.
//
// Install it with PhysicsWorld::Install(runtime) at start-up; physics components also
// add it to the current runtime the first time one is enabled, if it is missing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Subsystem.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;

namespace engine {

class Collider;
class Joint;
struct PhysicsMesh;
class Rigidbody;
class Runtime;
class WheelCollider;
namespace physics_detail {
struct WorldState;
}

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Adds a world to the runtime unless it has one; returns the runtime's world.
    static PhysicsWorld& Install(Runtime& runtime);
    // The current runtime's world, installed on first use; nullptr without a runtime.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    void OnSceneUnloading() override;
    // The old scene is gone: an empty world starts afresh (WorldState::StartAfresh).
    void OnSceneCleared() override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& metresPerSecondSquared);
    // Equal parts each game step is simulated in (1 by default; more is stiffer and costlier).
    int substeps() const;
    void SetSubsteps(int count);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& orientation, int layerMask, QueryTriggerInteraction triggers);

    // The static triangle-mesh shape of `mesh` at `scale`, shared by every collider with
    // the same triangles (built once, kept across scene loads).
    std::shared_ptr<btCollisionShape> SharedTriangleMesh(const PhysicsMesh& mesh, const glm::vec3& scale);
    // How many triangle-mesh shapes have been built so far.
    std::size_t triangleMeshBuilds() const;

    // Applies pending structural changes and transform moves now.
    void SyncTransforms();

    // Registration by the physics components (OnEnable / OnDisable).
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    // Something about the hierarchy, a shape or a body's settings changed.
    void MarkDirty();
    // True while the body is simulated by this world.
    bool Contains(const Rigidbody& body) const;

    // Bodies simulated now; steps simulated since start (for tests and diagnostics).
    int bodyCount() const;
    std::int64_t stepCount() const;

    physics_detail::WorldState& state() { return *_state; }

private:
    std::unique_ptr<physics_detail::WorldState> _state;
};

}  // namespace engine
