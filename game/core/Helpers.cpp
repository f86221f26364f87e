#include "game/core/Helpers.h"

#include <cmath>

namespace Tarnwick::Utils {

namespace {
// Far-off angles are first brought near the range in one step (fmod's remainder is
// exact) so the loops below stay short.
constexpr float FarOff = 360.0f * 64.0f;

float Signed180(float angle) {
    const float normalized = Helpers::NormalizeAngle(angle);
    return normalized > 180.0f ? normalized - 360.0f : normalized;
}
}  // namespace

float Helpers::NormalizeAngle(float angle) {
    if (!std::isfinite(angle)) return angle;
    if (std::fabs(angle) > FarOff) {
        // A positive whole number of turns ends on 360, as counting down turn by turn does.
        const bool positive = angle > 0.0f;
        angle = std::fmod(angle, 360.0f);
        if (positive && angle == 0.0f) angle = 360.0f;
    }
    while (angle > 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

float Helpers::ClampAngle(float angle, float min, float max) {
    angle = Signed180(angle);
    min = Signed180(min);
    max = Signed180(max);
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

}  // namespace Tarnwick::Utils
