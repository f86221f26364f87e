/*
 * Turns elapsed seconds into due events and poses for one clip. Start sets the clip, root and
 * clock; Advance moves the clock and returns copies of the events passed, and Sample writes the
 * pose at the current time. Neither calls the other, so the caller runs both. Binding waits for
 * the first Sample and is repeated when the clip's revision changes.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// A frame longer than this many passes of a looping clip fires only the last ones.
constexpr long long kMaxLoopPasses = 64;
}  // namespace

void ClipPlayer::Start(std::shared_ptr<AnimationClip> clip, GameObject& root, WrapMode wrapMode) {
    _clip = std::move(clip);
    _root = &root;
    _wrapMode = wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
    _time = 0.0;
    _inclusiveStart = true;
    _endReported = false;
    _bound = false;
    _setters.clear();
}

void ClipPlayer::Reset() {
    _clip.reset();
    _root = nullptr;
    _setters.clear();
    _bound = false;
    _time = 0.0;
}

void ClipPlayer::SetTime(double seconds) {
    _time = std::max(0.0, seconds);
    _inclusiveStart = true;
    // Only a time strictly past the end counts as already reported. With a 2 s clip that does not
    // loop, SetTime(3) suppresses reachedEnd, while after SetTime(2) the next Advance still
    // reports it.
    _endReported = _wrapMode != WrapMode::Loop && _clip && _time > _clip->length();
}

float ClipPlayer::localTime() const {
    if (!_clip) return 0.0f;
    const double length = _clip->length();
    if (length <= 0.0) return 0.0f;
    if (_wrapMode == WrapMode::Loop) return static_cast<float>(std::fmod(_time, length));
    return static_cast<float>(std::min(_time, length));
}

void ClipPlayer::Collect(double from, double to, bool inclusiveStart, std::vector<AnimationEvent>& out) const {
    if (to < from) return;
    for (const AnimationEvent& event : _clip->events()) {
        const double t = event.time;
        // Stopping here relies on the clip keeping its events in ascending time.
        if (t > to) break;
        // The range excludes its start, so an event on the border between two steps fires only in
        // the first. inclusiveStart adds the start when no earlier step has covered it.
        if (t > from || (inclusiveStart && t >= from)) out.push_back(event);
    }
}

ClipPlayer::Step ClipPlayer::Advance(double seconds) {
    Step step;
    if (!_clip) return step;
    const double t0 = _time;
    const double t1 = t0 + std::max(0.0, seconds);
    const double length = _clip->length();

    if (_wrapMode != WrapMode::Loop || length <= 0.0) {
        // Once the clock is past the end, the start exceeds the capped end and Collect adds
        // nothing.
        Collect(t0, std::min(t1, length), _inclusiveStart, step.events);
        if (t1 >= length && !_endReported && _wrapMode != WrapMode::Loop) {
            step.reachedEnd = true;
            // A 1 s clip moved from 0.75 by 0.5 reaches 1.25, which leaves an overshoot of 0.25
            // for the caller to carry on.
            step.overshoot = t1 - length;
            _endReported = true;
        }
    } else {
        const long long k0 = static_cast<long long>(std::floor(t0 / length));
        const long long k1 = static_cast<long long>(std::floor(t1 / length));
        const long long first = std::max(k0, k1 - kMaxLoopPasses);
        // Each pass is collected in clip time. With a length of 2, a step from 1.5 to 4.5 covers
        // 1.5 to 2, then 0 to 2, then 0 to 0.5; later passes include their start so that events at
        // 0 fire again.
        for (long long k = first; k <= k1; ++k) {
            const double base = static_cast<double>(k) * length;
            const double from = k == k0 ? std::clamp(t0 - base, 0.0, length) : 0.0;
            const double to = k == k1 ? std::clamp(t1 - base, 0.0, length) : length;
            Collect(from, to, k == k0 ? _inclusiveStart : true, step.events);
        }
    }
    _time = t1;
    _inclusiveStart = false;
    return step;
}

void ClipPlayer::Bind() {
    _setters.clear();
    _bound = true;
    _boundRevision = _clip->revision();
    GameObject* root = _root.Get();
    if (!root) return;
    // One context serves the whole bind, so setters for different axes of one rotation can share a
    // value. That value outlives the context through the pointers the setters hold.
    BindingContext context;
    for (const CurveBinding& binding : _clip->curves()) {
        GameObject* target = root;
        if (!binding.path.empty()) {
            Transform* found = root->transform()->Find(binding.path);
            target = found ? found->gameObject() : nullptr;
        }
        FloatSetter setter;
        if (target) {
            if (binding.resolver) {
                setter = binding.resolver(*target, context);
            } else if (const PropertyResolver* resolver = AnimationBindings::Find(binding.componentType, binding.property)) {
                setter = (*resolver)(*target, context);
            } else {
                services::Log::Warning("animation clip '" + _clip->name() + "': no animatable property " +
                                       binding.componentType + "." + binding.property);
            }
        }
        // An unresolved curve still gets an empty setter, because Sample pairs setters and curves
        // by index.
        _setters.push_back(std::move(setter));
    }
}

void ClipPlayer::Sample() {
    if (!_clip || !_root) return;
    if (!_bound || _boundRevision != _clip->revision()) Bind();
    const float t = localTime();
    const auto& curves = _clip->curves();
    for (std::size_t i = 0; i < curves.size() && i < _setters.size(); ++i) {
        if (_setters[i]) _setters[i](curves[i].curve.Evaluate(t));
    }
}

void ClipPlayer::Dispatch(const AnimationEvent& event, GameObject& animated, Behaviour& player) {
    if (!event.functionName.empty()) {
        // The receivers are gathered as Refs before any call, since a handler may destroy another
        // behaviour; such a receiver then reads as null and is skipped.
        std::vector<Ref<Behaviour>> receivers;
        for (Behaviour* b : animated.GetComponents<Behaviour>()) receivers.emplace_back(b);
        for (const Ref<Behaviour>& receiver : receivers) {
            Behaviour* b = receiver.Get();
            if (!b) continue;
            Scene::GuardCall(*b, "OnAnimationEvent", [&] { b->OnAnimationEvent(event.functionName); });
        }
    }
    if (event.callback) {
        Scene::GuardCall(player, "AnimationEvent", [&] { event.callback(animated); });
    }
}

}  // namespace engine
