/*
 * Builds planes from a normal and offset, a normal and point, or three points, reducing the normal
 * to unit length each time.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

Plane::Plane(const Vector3& normal, float distance) : _normal(Mathf::Normalized(normal)), _distance(distance) {}

// Solves dot(n, point) + d = 0 for d: normal (0, 2, 0) through (0, 3, 0) stores (0, 1, 0) and -3.
Plane::Plane(const Vector3& normal, const Vector3& point) : _normal(Mathf::Normalized(normal)) {
    _distance = -glm::dot(_normal, point);
}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : Plane(glm::cross(b - a, c - a), a) {}

void Plane::SetNormal(const Vector3& normal) { _normal = Mathf::Normalized(normal); }

}  // namespace engine
