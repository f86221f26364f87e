#pragma once
// A box-shaped collider, centred on `center` in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _size(size) {}

    const glm::vec3& center() const { return _center; }  // local, metres
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return _size; }  // full edge lengths, local metres
    void SetSize(const glm::vec3& size);

    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const override;
    glm::vec3 shapeCenter() const override { return _center; }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
