/*
 * Turns a sphere's local centre and radius into a Bullet shape, with the setters reporting edits
 * through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale, bool /*onBody*/) const {
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from collapsing the
    // sphere.
    const float radius = std::max(_radius * std::max({s.x, s.y, s.z}), 1e-4f);
    return std::make_shared<btSphereShape>(radius);
}

}  // namespace engine
