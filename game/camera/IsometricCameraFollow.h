#pragma once
// The game camera: follows the player's car from high above.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class IsometricCameraFollow : public engine::Behaviour {
public:
    glm::vec3 offset{0.0f, 30.0f, -30.0f};  // metres from the target to the camera

    engine::Transform* target() const { return _target.Get(); }
    // Stores the target and, when it is set, moves the camera to it at once.
    void SetTarget(engine::Transform* target);

    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
};
