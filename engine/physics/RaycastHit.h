#pragma once
// The result of a ray cast: where the ray first met a collider.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};   // world position, metres
    glm::vec3 normal{0.0f};  // unit world surface normal at the point, facing the ray
    float distance = 0.0f;   // metres from the ray's origin
    int triangleIndex = -1;  // triangle of a mesh collider, else -1
    Collider* collider = nullptr;    // valid until the collider is destroyed
    Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr for static scenery

    Transform* transform() const;  // the collider's transform
};

}  // namespace engine
