#pragma once
// What OnCollisionEnter receives: the other side of a new contact and how it touched.
// Pointers are valid for the duration of the callback; keep a Ref to hold them longer.

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for static scenery
    // Velocity of the other body minus this body's (m/s, world), taken just before the
    // step in which the contact began, so a resting contact still reports the impact.
    glm::vec3 relativeVelocity{0.0f};
    // Sum of the contact impulses of the step, N·s (world, acting on this side).
    glm::vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

}  // namespace engine
