#pragma once
// Engine internal: everything a PhysicsWorld owns - the Bullet world, the registered
// components, the layer matrix and the buffered callbacks. Shared by the physics
// sources; Bullet's classes are only declared here.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/TriangleMeshCache.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
}

namespace engine::physics_detail {

class ContactTracker;
class WheelSolver;

struct JointBreakEvent {
    Ref<Joint> joint;
    float breakForce = 0.0f;
};

struct WorldState {
    WorldState();
    ~WorldState();
    void MakeBulletWorld();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int substeps = 1;
    // Bit b of ignoreLayers[a] set: layers a and b never touch.
    std::array<std::uint32_t, 32> ignoreLayers{};
    bool queriesHitTriggers = true;

    // Registered components, in registration order.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<WheelCollider*> wheels;
    std::vector<Rigidbody*> bodiesByDepth;  // parents before children

    bool dirty = true;        // hierarchy or components changed: reassign colliders
    bool filterDirty = false; // collision rules changed: recheck every pair
    std::int64_t steps = 0;
    bool stepping = false;    // inside the Bullet step (no structural changes allowed)

    TriangleMeshCache triangleMeshes;  // kept across scene loads
    std::unique_ptr<ContactTracker> contacts;
    std::unique_ptr<WheelSolver> wheelSolver;
    std::vector<JointBreakEvent> jointBreaks;

    // A new Bullet world in place of an empty one, so that what comes next plays as in a
    // world just made (the broadphase numbers its entries on and orders its pairs by
    // them): a scene loaded after others plays exactly as one loaded at start-up. False,
    // with nothing changed, while anything is still registered.
    bool StartAfresh();

    bool LayersCollide(int a, int b) const { return ((ignoreLayers[a & 31] >> (b & 31)) & 1u) == 0; }
    // Wakes every body whose bounds touch the box (something under it changed).
    void WakeBodiesIn(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace engine::physics_detail
