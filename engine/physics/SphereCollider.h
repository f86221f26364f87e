#pragma once
// A sphere-shaped collider. Non-uniform scale takes the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _radius(radius) {}

    const glm::vec3& center() const { return _center; }  // local, metres
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }  // local metres
    void SetRadius(float radius);

    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const override;
    glm::vec3 shapeCenter() const override { return _center; }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
