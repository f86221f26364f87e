/*
 * Stores a clip's curves and events and derives its length from them. Each curve edit that takes
 * effect raises _revision, while adding events leaves it alone. The AddEvent overloads all end in
 * the one that inserts by time, which is what keeps _events sorted.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::length() const {
    // A set length wins, even 0 or one shorter than the curves. Otherwise, with last keys at 1.0
    // and 1.5 and an event at 2.0, the result is 2.0; an empty clip gives 0.
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    for (const CurveBinding& binding : _curves) {
        if (binding.curve.Length() > 0) end = std::max(end, binding.curve.Keys().back().time);
    }
    for (const AnimationEvent& event : _events) end = std::max(end, event.time);
    return end;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& componentType, const std::string& property,
                             AnimationCurve curve) {
    ++_revision;
    auto same = [&](const CurveBinding& b) {
        // Custom bindings are passed over, so a registered curve cannot replace one whose label
        // happens to equal its property name.
        return !b.resolver && b.path == path && b.componentType == componentType && b.property == property;
    };
    auto it = std::find_if(_curves.begin(), _curves.end(), same);
    if (curve.Length() == 0) {
        if (it != _curves.end()) _curves.erase(it);
        return;
    }
    if (it != _curves.end()) {
        it->curve = std::move(curve);
        return;
    }
    _curves.push_back(CurveBinding{path, componentType, property, std::move(curve), {}});
}

void AnimationClip::SetCurve(const std::string& path, PropertyResolver resolver, AnimationCurve curve,
                             const std::string& label) {
    if (!resolver || curve.Length() == 0) return;
    ++_revision;
    // Always appended, since resolvers cannot be compared: a second call with the same path and
    // label leaves two bindings.
    _curves.push_back(CurveBinding{path, {}, label, std::move(curve), std::move(resolver)});
}

void AnimationClip::ClearCurves() {
    ++_revision;
    _curves.clear();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    event.time = std::max(0.0f, event.time);
    // Finds the first event strictly later, so a new event at 1.0 among 0.5, 1.0 and 2.0 goes in
    // just before 2.0.
    auto after = std::upper_bound(_events.begin(), _events.end(), event.time,
                                  [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(after, std::move(event));
}

void AnimationClip::AddEvent(float time, const std::string& functionName) {
    AnimationEvent event;
    event.time = time;
    event.functionName = functionName;
    AddEvent(std::move(event));
}

void AnimationClip::AddEvent(float time, std::function<void(GameObject& animated)> callback) {
    AnimationEvent event;
    event.time = time;
    event.callback = std::move(callback);
    AddEvent(std::move(event));
}

}  // namespace engine
