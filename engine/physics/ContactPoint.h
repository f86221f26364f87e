#pragma once
// One point where two colliders touch, as reported to OnCollisionEnter.

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, metres (midway between the two surfaces)
    glm::vec3 normal{0.0f};  // unit world normal, pointing from the other collider toward this one
    float separation = 0.0f; // metres; negative while the surfaces interpenetrate
    Collider* thisCollider = nullptr;   // the receiver's collider (valid during the callback)
    Collider* otherCollider = nullptr;  // the collider it touched (valid during the callback)
};

}  // namespace engine
