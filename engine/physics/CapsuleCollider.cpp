/*
 * Turns a radius, a full height and an axis into a Bullet capsule with the world scale baked in.
 * Setters store their value, then call ShapeChanged so that a cached shape counts as stale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale, bool /*onBody*/) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(static_cast<int>(_direction), 0, 2);
    const float along = s[axis];
    // A capsule stays round, so the larger cross-axis scale wins. Direction Y, radius 0.5, height
    // 2 and scale (2, 3, 1) give along 3, across 2, radius 1 and cylinder 2 * 3 - 2 * 1 = 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(_radius * across, 1e-4f);
    // The caps are part of the height; a capsule shorter than its caps is a sphere.
    const float cylinder = std::max(0.0f, _height * along - 2.0f * radius);
    switch (axis) {
        case 0: return std::make_shared<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_shared<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_shared<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
