#pragma once
// Engine internal: the simulation side of a Rigidbody - its Bullet body, the compound
// of its colliders and the bookkeeping that keeps body and transform in step. The
// Bullet body's frame sits at the centre of mass with the object's rotation; the
// compound's children are placed relative to it. A body of one collider centred on its
// centre of mass uses that collider's shape directly.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ObjectTag.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
class WheelCollider;
}

namespace engine::physics_detail {

struct CompoundChild {
    Collider* collider = nullptr;  // registered with the world (it leaves before it is destroyed)
    std::shared_ptr<btCollisionShape> shape;
    glm::vec3 position{0.0f};  // shape origin in the body object's frame (unscaled), metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};     // world scale baked into the shape
    std::uint64_t revision = 0;
};

struct BodyNative {
    explicit BodyNative(Rigidbody& owner);
    ~BodyNative();
    BodyNative(const BodyNative&) = delete;
    BodyNative& operator=(const BodyNative&) = delete;

    Rigidbody& owner;
    ObjectTag tag;
    PhysicsWorld* world = nullptr;  // the world it is registered with, or nullptr
    bool registered = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inBulletWorld = false;
    bool needsRecreate = false;  // kinematic flag changed: leave and re-enter the world
    bool shapesDirty = true;     // children or their poses changed
    bool massDirty = true;       // mass, centre of mass or constraints changed

    std::vector<CompoundChild> children;  // in collider registration order
    std::vector<Collider*> triggers;      // standalone trigger colliders riding on the body
    std::vector<WheelCollider*> wheels;   // wheels acting on the body
    glm::vec3 com{0.0f};                  // centre of mass, object-local metres
    glm::vec3 inertia{1.0f};              // principal moments, kg·m²
    glm::vec3 lossyScale{1.0f};

    // Pose written to the transform after the last step (as read back), to notice teleports.
    bool poseWritten = false;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Kinematic motion over the current game step; a MovePosition / MoveRotation target
    // is also written to the transform after the step.
    bool writeMoveTarget = false;
    glm::vec3 kinematicFromPosition{0.0f}, kinematicToPosition{0.0f};
    glm::quat kinematicFromRotation{1.0f, 0.0f, 0.0f, 0.0f}, kinematicToRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Linear velocity at the start of the last simulated sub-step (for impact speeds).
    glm::vec3 stepStartVelocity{0.0f};
    int depth = 0;  // hierarchy depth of the owner's object, parents are written first
    std::size_t syncIndex = 0;  // position in the world's list during a structure sync

    // The owner's object pose as simulated (from the Bullet body).
    glm::vec3 ObjectPosition() const;
    glm::quat ObjectRotation() const;
    // Moves the Bullet body so that the object sits at the pose; a teleport also resets
    // the interpolation so no velocity comes from the jump.
    void PlaceObject(const glm::vec3& position, const glm::quat& rotation, bool teleport);
    glm::vec3 WorldCenterOfMass() const;
    // Adds gravity, the owner's gathered force and torque, and drag to the velocities
    // over `dt` seconds (nothing while asleep).
    void IntegrateForces(const glm::vec3& gravity, float dt);

    // Rebuilds the compound from `children` and the mass properties; keeps the object's pose.
    void RebuildShape();
    // Applies mass, inertia, factors, damping flags and sleeping rules to the Bullet body.
    void ApplySettings();
};

}  // namespace engine::physics_detail
