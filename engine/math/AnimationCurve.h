#pragma once
// A keyed curve: keys sorted by time, a cubic Hermite segment between neighbouring keys
// (using the first key's out tangent and the second's in tangent), and the end keys'
// values beyond either end. Used for animation and for tuning tables such as torque by
// speed.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys at equal times keep their order).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A flat line at `value` from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // A straight line through the two points (both tangents equal its slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth ease between the two points, flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The curve's value at `time`: 0 without keys, the only key's value with one key,
    // the end values beyond the ends. A step (infinite tangent) holds the earlier value.
    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; -1 (and no change) if a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index` and returns its index after re-sorting; -1 (and no
    // change) if the index is out of range or another key already sits at the new time.
    int MoveKey(std::size_t index, const Keyframe& key);
    // Removes the key at `index`; out of range does nothing.
    void RemoveKey(std::size_t index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    std::size_t Length() const { return _keys.size(); }
    const Keyframe& operator[](std::size_t index) const { return _keys.at(index); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
