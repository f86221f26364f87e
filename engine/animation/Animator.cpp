/*
 * Runs the states of a controller on one object, one at a time. Play, OnEnable and SetController
 * go through Enter, which starts the player on the state's clip and writes its pose; Update then
 * advances the player, follows nextState links within the frame and sends the gathered events
 * last. _current is a plain pointer obtained from _controller, so SetController drops it together
 * with the old controller. Enter raises _generation, which lets Update notice that an event
 * switched states.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr int kMaxChainedStates = 16;  // states entered in one frame (a chain of zero-length clips ends)

// Built once, on the first call. Entry i is byte i after eight shift-and-xor steps, which lets
// StringToHash take a whole byte per lookup.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Only a clip marked Loop loops; Once and Default both become ClampForever, so a state stays
// current after its clip ends until something else is entered.
WrapMode StateWrap(const AnimatorState& state) {
    return state.motion && state.motion->wrapMode == WrapMode::Loop ? WrapMode::Loop : WrapMode::ClampForever;
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name) crc = CrcTable()[(crc ^ c) & 0xFFu] ^ (crc >> 8);
    // The top bit of the CRC-32 becomes the sign, so a negative hash is an ordinary result and not
    // an error mark.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    _current = nullptr;
    _player.Reset();
    // On an inactive or disabled component nothing is entered: _current stays null, and OnEnable
    // enters the default state later.
    if (_controller && isActiveAndEnabled()) {
        if (const AnimatorState* state = _controller->defaultState()) Enter(*state, 0.0);
    }
}

void Animator::OnEnable() {
    // With a state already current, enabling again carries on with it instead of going back to the
    // default.
    if (_controller && !_current) {
        if (const AnimatorState* state = _controller->defaultState()) Enter(*state, 0.0);
    }
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (!state || layer > 0) {
        services::Log::Warning("Animator on '" + gameObject()->name() + "': no state '" + stateName + "'");
        return;
    }
    // Continues by hash, so both overloads share the handling of kKeepTime and the start time.
    Play(state->fullPathHash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const AnimatorState* state = _controller ? _controller->FindState(stateNameHash) : nullptr;
    // There is a single layer: 0 or a negative number means it, and a higher one is logged and
    // ignored like an unknown state.
    if (!state || layer > 0) {
        services::Log::Warning("Animator on '" + gameObject()->name() + "': no state with hash " +
                               std::to_string(stateNameHash));
        return;
    }
    // With kKeepTime the current state runs on untouched and a different one starts at 0. An
    // explicit time enters even the current state again: 0.5 on a clip of 2 seconds starts it at 1
    // second.
    if (normalizedTime == kKeepTime) {
        if (state == _current) return;
        normalizedTime = 0.0f;
    }
    const float length = state->motion ? state->motion->length() : 0.0f;
    Enter(*state, std::max(0.0f, normalizedTime) * static_cast<double>(length));
}

void Animator::Enter(const AnimatorState& state, double startTime) {
    ++_generation;
    _current = &state;
    if (state.motion) {
        _player.Start(state.motion, *gameObject(), StateWrap(state));
        // Has to sit between Start and Sample, so that the first pose written is already the one
        // at startTime.
        if (startTime > 0.0) _player.SetTime(startTime);
        _player.Sample();
    } else {
        _player.Reset();
    }
    _startFrame = Time::frameCount();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!_current) return info;
    info.fullPathHash = _current->fullPathHash;
    info.shortNameHash = _current->nameHash;
    info.speed = _current->speed;
    info.length = _player.length();
    info.loop = _player.wrapMode() == WrapMode::Loop;
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(_player.time() / info.length) : 0.0f;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer <= 0 && _controller && _controller->FindState(stateHash) != nullptr;
}

const std::string& Animator::currentStateName() const {
    // Static because the function returns a reference, which must outlive the call when no state
    // is current.
    static const std::string none;
    return _current ? _current->name : none;
}

void Animator::Update() {
    if (!_current) return;
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    double step = _startFrame == Time::frameCount()
                      ? 0.0
                      : static_cast<double>(dt) * std::max(0.0f, speed) * std::max(0.0f, _current->speed);
    std::vector<AnimationEvent> events;
    for (int chained = 0; chained < kMaxChainedStates; ++chained) {
        const AnimatorState* state = _current;
        if (!state->motion) {
            // A state without a clip ends at once when it has a next state.
            const AnimatorState* next = state->nextState.empty() ? nullptr : _controller->FindState(state->nextState);
            if (!next) break;
            const unsigned generation = _generation;
            Enter(*next, 0.0);
            _generation = generation;
            // The step is kept, so a state without a clip uses up none of the frame's time.
            continue;
        }
        ClipPlayer::Step result = _player.Advance(step);
        _player.Sample();
        // Gathered here and sent after the loop, because a callback may call Play or SetController
        // and change _current in the middle of the chain.
        events.insert(events.end(), result.events.begin(), result.events.end());
        if (!result.reachedEnd || state->nextState.empty()) break;
        const AnimatorState* next = _controller->FindState(state->nextState);
        if (!next) break;
        const unsigned generation = _generation;
        Enter(*next, 0.0);
        _generation = generation;  // entering the next state is part of this frame's playback
        _startFrame = -1;
        const float nextSpeed = std::max(0.0f, next->speed);
        const float fromSpeed = std::max(0.0f, state->speed);
        // Carry the time left over, rescaled from the old state's rate to the new one's.
        step = fromSpeed > 0.0f ? result.overshoot / fromSpeed * nextSpeed : 0.0;
    }
    const unsigned generation = _generation;
    for (const AnimationEvent& event : events) {
        ClipPlayer::Dispatch(event, *gameObject(), *this);
        // An event that enters a state or destroys the component drops the events still waiting,
        // even those from states passed earlier in this chain.
        if (_generation != generation || IsDestroyed()) return;
    }
}

}  // namespace engine
