#pragma once
// A clip built in code by content: keyed curves bound to properties of the animated
// object or of its descendants (by a relative path of names), and events at given
// times. One clip can be shared by many objects; each player binds it to its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/WrapMode.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// One curve and the property it drives.
struct CurveBinding {
    std::string path;           // from the animated object, names separated by '/'; "" = the object itself
    std::string componentType;  // registry type name ("Transform", "Image", ...); "" for a custom resolver
    std::string property;       // registry property name ("localPosition.x"), or a label for a custom resolver
    AnimationCurve curve;       // value by clip time in seconds
    PropertyResolver resolver;  // custom binding; when set, the registry is not asked
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

    WrapMode wrapMode = WrapMode::Default;  // Default: the player's own wrap mode decides

    // Seconds. Without SetLength it is the time of the last key or event.
    float length() const;
    // A negative value goes back to the automatic length.
    void SetLength(float seconds) { _length = seconds; }

    // Keys a registered property. A second curve for the same path, type and property
    // replaces the first; an empty curve removes it.
    void SetCurve(const std::string& path, const std::string& componentType, const std::string& property,
                  AnimationCurve curve);
    // Keys anything: `resolver` finds the setter on the object at `path`.
    void SetCurve(const std::string& path, PropertyResolver resolver, AnimationCurve curve,
                  const std::string& label = "custom");
    void ClearCurves();

    // Events are kept in time order; events at the same time keep the order added.
    void AddEvent(AnimationEvent event);
    void AddEvent(float time, const std::string& functionName);
    void AddEvent(float time, std::function<void(GameObject& animated)> callback);

    const std::vector<CurveBinding>& curves() const { return _curves; }
    const std::vector<AnimationEvent>& events() const { return _events; }

    // Changes with every edit of curves, so players know to bind again.
    std::uint64_t revision() const { return _revision; }

private:
    std::string _name;
    float _length = -1.0f;
    std::vector<CurveBinding> _curves;
    std::vector<AnimationEvent> _events;
    std::uint64_t _revision = 0;
};

}  // namespace engine
