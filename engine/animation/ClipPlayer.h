#pragma once
// Plays one clip on one object: binds the clip's curves to the object's properties,
// keeps the play time, samples the curves and works out which events a step of time
// passes over, each once per pass through the clip, including events exactly at the
// clip's end. Animation and Animator both play their clips through it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ClipPlayer {
public:
    // Starts `clip` on `root` at time 0; events at time 0 fire with the first Advance.
    // A Default wrap mode plays once.
    void Start(std::shared_ptr<AnimationClip> clip, GameObject& root, WrapMode wrapMode);
    // Plays nothing.
    void Reset();

    bool hasClip() const { return static_cast<bool>(_clip); }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    WrapMode wrapMode() const { return _wrapMode; }
    float length() const { return _clip ? _clip->length() : 0.0f; }

    // Seconds played since the start; keeps growing past the end.
    double time() const { return _time; }
    // Jumps to `seconds` (0 or more) without firing what lies between; events exactly
    // at the new time fire with the next Advance.
    void SetTime(double seconds);
    // The clip time that Sample writes: within [0, length].
    float localTime() const;

    struct Step {
        bool reachedEnd = false;  // a clip that does not loop passed its end in this step
        double overshoot = 0.0;   // seconds beyond the end when reachedEnd
        std::vector<AnimationEvent> events;  // due in this step, in clip order
    };
    // Moves the play time on by `seconds` of clip time (negative counts as 0).
    Step Advance(double seconds);

    // Writes every bound curve's value at localTime(); binds again if the clip changed.
    void Sample();

    // Sends `event` to the animated object: OnAnimationEvent(functionName) on each of
    // its behaviours (enabled or not), then the event's callback (reported as `player`'s),
    // each guarded so a failing receiver does not stop the others.
    static void Dispatch(const AnimationEvent& event, GameObject& animated, Behaviour& player);

private:
    void Bind();
    void Collect(double from, double to, bool inclusiveStart, std::vector<AnimationEvent>& out) const;

    std::shared_ptr<AnimationClip> _clip;
    Ref<GameObject> _root;
    WrapMode _wrapMode = WrapMode::Once;
    double _time = 0.0;
    bool _inclusiveStart = true;  // events at exactly _time are still due
    bool _endReported = false;
    std::uint64_t _boundRevision = 0;
    bool _bound = false;
    std::vector<FloatSetter> _setters;  // one per clip curve; empty when unresolved
};

}  // namespace engine
