/*
 * Eases a focus point and a yaw toward the target's pose in LateUpdate, then places the camera
 * from those two values alone. SetTarget has to come first: Snap and LateUpdate return without a
 * target, because DesiredFocus and TargetYaw dereference it unchecked. The smoothed values and
 * their velocities carry over from frame to frame, and Snap overwrites them all.
 */
#include "content/playground/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"

namespace playground {

using namespace engine;

void FollowCamera::SetTarget(Transform* target) {
    _target = target;
    // Looked up once per target; without a Rigidbody the focus just has no look-ahead.
    _body = target ? target->gameObject()->GetComponent<Rigidbody>() : nullptr;
    Snap();
}

glm::vec3 FollowCamera::DesiredFocus() const {
    Transform* target = _target.Get();
    glm::vec3 focus = target->position() + glm::vec3(0.0f, focusHeight, 0.0f);
    if (Rigidbody* body = _body.Get()) {
        // At 20 m/s the focus leads by 20 * 0.45 = 9 m; at 30 m/s the 13.5 m is clamped to 12.
        glm::vec3 ahead = body->velocity() * lookAheadTime;
        ahead.y = 0.0f;  // jumps should not pull the view up and down
        focus += Mathf::ClampMagnitude(ahead, maxLookAhead);
    }
    return focus;
}

float FollowCamera::TargetYaw() const {
    const glm::vec3 forward = _target->forward();
    // Pointing straight up or down (mid-flip) says nothing about the heading: keep it.
    if (forward.x * forward.x + forward.z * forward.z < 0.01f) return _yaw;
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

void FollowCamera::Snap() {
    if (!_target) return;
    _focus = DesiredFocus();
    // Left over velocity would make the next SmoothDamp drift away from the pose just taken.
    _focusVelocity = glm::vec3(0.0f);
    _yaw = TargetYaw();
    _yawVelocity = 0.0f;
    Place();
}

void FollowCamera::LateUpdate() {
    if (!_target) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    _focus = Mathf::SmoothDamp(_focus, DesiredFocus(), _focusVelocity, positionSmoothTime, Mathf::Infinity, dt);
    // Smoothed along the shorter way round, then kept in [0, 360).
    const float goal = _yaw + Mathf::DeltaAngle(_yaw, TargetYaw());
    // From 350 with the target at 10 the goal is 370, so the yaw climbs through 360 and wraps
    // instead of turning back 340 degrees.
    _yaw = Mathf::Repeat(Mathf::SmoothDamp(_yaw, goal, _yawVelocity, yawSmoothTime, Mathf::Infinity, dt), 360.0f);
    Place();
}

void FollowCamera::Place() {
    const glm::quat look = Rotation::Euler(pitch, _yaw, 0.0f);
    // Backing off along the view direction keeps the focus in the centre of the picture: 48 m at
    // 48 degrees is about 36 m up and 32 m back.
    transform()->SetPositionAndRotation(_focus - Rotation::Forward(look) * distance, look);
}

}  // namespace playground
