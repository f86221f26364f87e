#pragma once
// A capsule-shaped collider: a cylinder with hemispherical ends along one local axis.
// `height` is the full length including both caps.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Direction direction = Y, const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _radius(radius), _height(height), _direction(direction) {}

    const glm::vec3& center() const { return _center; }  // local, metres
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }  // local metres
    void SetRadius(float radius);
    float height() const { return _height; }  // local metres, caps included
    void SetHeight(float height);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const override;
    glm::vec3 shapeCenter() const override { return _center; }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Y;
};

}  // namespace engine
