/*
 * Integrates the x angle by frame time and reverses direction at either limit, leaving y and z as
 * they were at the start.
 */
#include "game/world/RampBridgeRotator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace {

// Euler angles come in [0, 360); the tilt is compared with 0 and -RotationRange, so it
// is kept signed.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void RampBridgeRotator::Start() {
    originalRotation = transform()->rotation();
    rotation = engine::Rotation::EulerAngles(originalRotation);
    // A start angle of 350 becomes -10; left unsigned, it would already count as above 0 on the
    // first upward step.
    rotation.x = Signed(rotation.x);
}

void RampBridgeRotator::Update() {
    rotation.x += engine::Time::deltaTime() * Speed * static_cast<float>(direction);
    if (direction == 1 && rotation.x > 0.0f) {
        direction = -1;
        rotation.x = Signed(engine::Rotation::EulerAngles(originalRotation).x);
    } else if (direction == -1 && std::abs(rotation.x) > RotationRange) {
        // Clamped so that a long frame's overshoot does not add to the tilt.
        rotation.x = -RotationRange;
        direction = 1;
    }
    transform()->SetRotation(engine::Rotation::Euler(rotation));
}
