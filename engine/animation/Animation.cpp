/*
 * Plays named clips on one game object, each held by a state with its own ClipPlayer. Play stops
 * the other states and StartState binds the chosen one and writes its first pose; from then on
 * Update advances it, samples it and dispatches the events it passed. Starting a state, or ending
 * one through Play, Stop or RemoveClip, changes _generation, which Update compares after each
 * event to learn that playback was altered under it.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    _defaultClip = clip;
    if (clip && !FindState(clip->name())) AddClip(clip);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    if (AnimationState* existing = FindState(name)) {
        existing->_playing = false;
        existing->_player.Reset();
        existing->_clip = std::move(clip);
        return;
    }
    _states.push_back(std::make_unique<AnimationState>(name, std::move(clip)));
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    // Read before the call because the order in which arguments are evaluated is unspecified:
    // clip->name() written beside std::move(clip) could go through an already emptied pointer.
    const std::string name = clip->name();
    AddClip(std::move(clip), name);
}

void Animation::RemoveClip(const std::string& name) {
    auto it = std::find_if(_states.begin(), _states.end(), [&](const auto& s) { return s->name() == name; });
    if (it == _states.end()) return;
    // An event callback may remove the very state whose events Update is sending; the new value
    // ends that loop.
    if ((*it)->_playing) ++_generation;
    _states.erase(it);
}

AnimationState* Animation::FindState(const std::string& name) const {
    for (const auto& state : _states) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    AnimationState* state = FindState(name);
    return state ? state->clip() : nullptr;
}

AnimationState* Animation::GetState(const std::string& name) const { return FindState(name); }

bool Animation::Play() {
    if (!_defaultClip) return false;
    if (!FindState(_defaultClip->name())) AddClip(_defaultClip);
    return Play(_defaultClip->name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = FindState(name);
    if (!state) return false;
    for (const auto& other : _states) {
        if (other.get() != state && other->_playing) {
            other->_playing = false;
            other->_player.Reset();
            ++_generation;
        }
    }
    // A state that is still playing keeps its time and leaves _generation alone, so an event that
    // plays its own clip again does not cut off the events after it.
    if (!state->_playing) StartState(*state);
    return true;
}

void Animation::StartState(AnimationState& state) {
    ++_generation;
    // The first mode that is not Default wins, in the order state, clip, component, then Once. A
    // state left at Default whose clip says Loop gives Loop, even if the component says
    // ClampForever.
    WrapMode mode = state.wrapMode;
    if (mode == WrapMode::Default && state.clip()) mode = state.clip()->wrapMode;
    if (mode == WrapMode::Default) mode = wrapMode;
    if (mode == WrapMode::Default) mode = WrapMode::Once;
    state._resolvedWrap = mode;
    state._player.Start(state.sharedClip(), *gameObject(), mode);
    state._playing = true;
    state._startFrame = Time::frameCount();
    state._player.Sample();
}

void Animation::Stop() {
    for (const auto& state : _states) {
        if (state->_playing) {
            state->_playing = false;
            state->_player.Reset();
        }
    }
    ++_generation;
}

void Animation::Stop(const std::string& name) {
    AnimationState* state = FindState(name);
    if (!state || !state->_playing) return;
    state->_playing = false;
    state->_player.Reset();
    ++_generation;
}

void Animation::Rewind() {
    for (const auto& state : _states) {
        // Only the time moves and _generation stays as it is, so a Rewind from an event callback
        // lets the remaining events of that frame go out.
        if (state->_playing) state->_player.SetTime(0.0);
    }
}

void Animation::Sample() {
    for (const auto& state : _states) {
        if (state->_playing) state->_player.Sample();
    }
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; });
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* state = FindState(name);
    return state && state->_playing;
}

void Animation::OnEnable() {
    if (playAutomatically && _defaultClip) Play();
}

void Animation::Update() {
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const long long frame = Time::frameCount();
    // Index walk: an event may add or remove clips.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& state = *_states[i];
        if (!state._playing) continue;
        // The starting frame steps by 0 because StartState has already written the first pose.
        // Later, a dt of 0.02 at speed 1.5 steps 0.03 seconds, and a negative speed steps 0.
        const double step = state._startFrame == frame ? 0.0 : static_cast<double>(dt) * std::max(0.0f, state.speed);
        ClipPlayer::Step result = state._player.Advance(step);
        state._player.Sample();
        // Ended after the last sample but before the events go out, so a callback finds this state
        // stopped and can play it again from the beginning.
        if (result.reachedEnd && state._resolvedWrap == WrapMode::Once) {
            state._playing = false;
            state._player.Reset();
        }
        if (result.events.empty()) continue;
        const unsigned generation = _generation;
        for (const AnimationEvent& event : result.events) {
            ClipPlayer::Dispatch(event, *gameObject(), *this);
            // Returns from the whole update, not just this loop: the callback may have started
            // another state or erased this one, and the index walk would go on over a changed
            // list.
            if (_generation != generation || IsDestroyed()) return;
        }
    }
}

}  // namespace engine
