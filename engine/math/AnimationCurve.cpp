/*
 * Evaluates a time-sorted key list by finding the two keys around a time and blending them with a
 * cubic Hermite polynomial. SetKeys, which the constructors go through, sorts its input, and the
 * editing methods preserve that order because the binary searches in Evaluate and AddKey depend on
 * it. SetKeys accepts several keys at one time, which form a jump, while AddKey and MoveKey refuse
 * a time already taken.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    // A step must return before the polynomial: at s = 0 an infinite tangent would be multiplied
    // by a zero weight and give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125. The tangents are also scaled by dt,
    // because they are slopes per unit of time while s runs from 0 to 1.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key with valueStart remains and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                          Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN has to stop here, since it would pass both end checks and make the search return end(),
    // which is then dereferenced.
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after `time`; the segment starts at the key before it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe(time, 0.0f), EarlierThan);
    return EvaluateSegment(*std::prev(next), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->time == key.time) return -1;
    // Insert first: it may reallocate, so the index is taken from the new storage.
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(std::distance(_keys.begin(), inserted));
}

int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
    if (index >= _keys.size()) return -1;
    // The clash test comes before the erase so that a refusal leaves the curve unchanged. Moving
    // key 0 of times 0, 1, 2 to 1.5 returns index 1.
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (i != index && _keys[i].time == key.time) return -1;
    }
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    return AddKey(key);
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
