#pragma once
// A half-line from an origin along a unit direction, in world metres: what a screen
// point sees through a camera.

#include "engine/math/Types.h"

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised here (a zero one stays zero).
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}

    // The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};     // metres, world
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

}  // namespace engine
