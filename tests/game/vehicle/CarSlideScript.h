#pragma once
// Scripted driving of the real car for the effect tests: a straight run up to a speed,
// and a hand-brake turn (full lock with the rear wheels locked) that throws the tail
// out, then straightening until the car grips again.

#include <functional>
#include <string>

#include "CarTestScene.h"

namespace cartest {

// Full throttle straight ahead until `kmh` (or `seconds` have passed); true when reached.
inline bool DriveUpTo(engine::InputSystem& input, engine::Runtime& runtime,
                      const std::function<float()>& speed, float kmh, float seconds = 12.0f) {
    const float end = engine::Time::time() + seconds;
    input.InjectAxis("Horizontal", 0.0f);
    while (engine::Time::time() < end) {
        input.InjectAxis("Vertical", 1.0f);
        runtime.Frame();
        if (speed() >= kmh) return true;
    }
    return false;
}

// The rear wheels held locked for the next physics steps (the controller clears the
// brake in its frame step, so it is set again after every frame).
inline void LockRear(engine::WheelCollider* left, engine::WheelCollider* right, float torque) {
    left->SetBrakeTorque(torque);
    right->SetBrakeTorque(torque);
}

}  // namespace cartest
