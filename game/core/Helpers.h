#pragma once
// Angle helpers in degrees.

namespace Tarnwick::Utils {

class Helpers {
public:
    // Whole turns added or removed until the angle lies in [0, 360] (360 stays 360).
    // A non-finite angle is returned as it is.
    static float NormalizeAngle(float angle);
    // Angle, min and max each normalised, then values above 180 taken as value - 360 (so
    // all lie in (-180, 180]); the angle is then clamped: below min gives min, otherwise
    // above max gives max.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace Tarnwick::Utils
