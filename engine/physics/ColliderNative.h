#pragma once
// Engine internal: the simulation side of a Collider - its Bullet shape (rebuilt when
// its parameters or the world scale change) and, for static scenery and triggers, its
// own Bullet collision object.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ObjectTag.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
}

namespace engine::physics_detail {

struct ColliderNative {
    explicit ColliderNative(Collider& owner);
    ~ColliderNative();
    ColliderNative(const ColliderNative&) = delete;
    ColliderNative& operator=(const ColliderNative&) = delete;

    Collider& owner;
    ObjectTag tag;
    PhysicsWorld* world = nullptr;  // the world it is registered with, or nullptr
    bool registered = false;

    std::shared_ptr<btCollisionShape> shape;
    glm::vec3 shapeScale{0.0f};
    std::uint64_t shapeRevision = 0;
    bool shapeOnBody = false;

    Rigidbody* assignedBody = nullptr;  // the body it belongs to since the last sync
    // Standalone object for static scenery and triggers.
    std::unique_ptr<btCollisionObject> object;
    std::shared_ptr<btCollisionShape> objectShape;  // what the object holds while in the world
    bool objectInWorld = false;
    glm::vec3 placedPosition{0.0f};  // object pose last given to Bullet
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // A trigger on a body: shape origin in the body object's frame.
    glm::vec3 relativePosition{0.0f};
    glm::quat relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The shape for the scale and placement, rebuilt when anything changed; may be null.
    const std::shared_ptr<btCollisionShape>& EnsureShape(const glm::vec3& scale, bool onBody);
};

}  // namespace engine::physics_detail
