/*
 * Step moves one stored value toward its target by a rate times the elapsed time; value() applies
 * the dead zone only on reading, so small steps still add up.
 */
#include "engine/input/AxisSmoother.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target prevents overshoot: 0.9 toward 1 with a maxDelta of 0.3 gives 1, not
    // 1.2.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void AxisSmoother::Step(int direction, float seconds) {
    const float dt = std::max(0.0f, seconds);
    const float target = static_cast<float>(std::clamp(direction, -1, 1));
    if (target != 0.0f) {
        if (_settings.snap && _value != 0.0f && (_value > 0.0f) != (target > 0.0f)) _value = 0.0f;
        _value = MoveTowards(_value, target, _settings.sensitivity * dt);
    } else {
        _value = MoveTowards(_value, 0.0f, _settings.gravity * dt);
    }
}

float AxisSmoother::value() const { return std::fabs(_value) < _settings.dead ? 0.0f : _value; }

}  // namespace engine
