/*
 * Copies the pose that a wheel collider reports onto this object's transform, and leaves the
 * transform as it is while the wheel reference comes back null.
 */
#include "content/playground/WheelVisual.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace playground {

void WheelVisual::SetWheel(engine::WheelCollider* wheel) { _wheel = wheel; }

engine::WheelCollider* WheelVisual::wheel() const { return _wheel.Get(); }

void WheelVisual::Follow() {
    engine::WheelCollider* wheel = _wheel.Get();
    if (!wheel) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    transform()->SetPositionAndRotation(position, rotation);
}

}  // namespace playground
