#pragma once
// One key of a keyed curve: a value at a time, with the slopes the curve leaves the key
// with on either side. A key given only as (time, value) is flat on both sides.

namespace engine {

struct Keyframe {
    float time = 0.0f;        // curve input at the key (seconds, km/h, ... as the curve's user says)
    float value = 0.0f;       // curve output at the key
    float inTangent = 0.0f;   // slope arriving at the key, value per unit of time; infinite = step
    float outTangent = 0.0f;  // slope leaving the key, value per unit of time; infinite = step

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

}  // namespace engine
