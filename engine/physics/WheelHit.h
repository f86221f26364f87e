#pragma once
// Where a wheel touches the ground, from the last physics step.

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct WheelHit {
    glm::vec3 point{0.0f};        // world contact point, metres
    glm::vec3 normal{0.0f};       // unit world ground normal
    glm::vec3 forwardDir{0.0f};   // unit world rolling direction in the ground plane (with steer)
    glm::vec3 sidewaysDir{0.0f};  // unit world direction to the wheel's right in the ground plane
    float force = 0.0f;           // suspension force pressing the wheel on the ground, newtons
    float forwardSlip = 0.0f;     // see WheelCollider
    float sidewaysSlip = 0.0f;    // see WheelCollider
    Collider* collider = nullptr; // what the wheel stands on (valid until it is destroyed)
};

}  // namespace engine
