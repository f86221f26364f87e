#pragma once
// The playground's camera: high above and behind the car, looking down at it through a
// narrow lens like an isometric mobile game. It keeps a point a little ahead of the car
// (by its velocity) in the middle of the picture and turns slowly round to stay behind
// it, both smoothed so bumps and landings do not shake the view.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace playground {

class FollowCamera final : public engine::Behaviour {
public:
    float distance = 48.0f;            // metres from the focus point back to the camera
    float pitch = 48.0f;               // degrees the view looks down from the horizontal
    float focusHeight = 0.5f;          // metres above the target's origin
    float lookAheadTime = 0.45f;       // seconds of the target's velocity to look ahead
    float maxLookAhead = 12.0f;        // metres
    float positionSmoothTime = 0.25f;  // seconds, focus point smoothing
    float yawSmoothTime = 0.9f;        // seconds, turning round behind the target

    void SetTarget(engine::Transform* target);
    engine::Transform* target() const { return _target.Get(); }
    // Degrees about +Y the camera looks along (0 = toward +Z).
    float yaw() const { return _yaw; }
    // The smoothed point the camera looks at, world metres.
    const glm::vec3& focus() const { return _focus; }
    // Jumps to the target's pose at once, without smoothing.
    void Snap();

    void LateUpdate() override;

private:
    glm::vec3 DesiredFocus() const;
    float TargetYaw() const;
    void Place();

    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Rigidbody> _body;
    glm::vec3 _focus{0.0f};
    glm::vec3 _focusVelocity{0.0f};
    float _yaw = 0.0f;
    float _yawVelocity = 0.0f;
};

}  // namespace playground
