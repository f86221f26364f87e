#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale, bool /*onBody*/) const {
    const glm::vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(1e-4f));
    auto shape = std::make_shared<btBoxShape>(physics_detail::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

}  // namespace engine
