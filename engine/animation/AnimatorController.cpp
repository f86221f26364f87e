/*
 * Keeps the states in a list and finds them by name or hash. Both hashes are computed from the
 * name when a state is added, and every search is a linear scan that gives null when nothing
 * matches.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

namespace engine {

AnimatorState& AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> motion,
                                            float speed, const std::string& nextState) {
    AnimatorState* state = nullptr;
    // A repeated name refills the existing object, so pointers already held to that state stay
    // valid and see the new values.
    for (const auto& existing : _states) {
        if (existing->name == name) state = existing.get();
    }
    if (!state) {
        _states.push_back(std::make_unique<AnimatorState>());
        state = _states.back().get();
    }
    state->name = name;
    state->motion = std::move(motion);
    state->speed = speed;
    state->nextState = nextState;
    state->nameHash = Animator::StringToHash(name);
    state->fullPathHash = Animator::StringToHash(std::string(kLayerName) + "." + name);
    return *state;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& state : _states) {
        if (state->name == name) return state.get();
    }
    // A full path such as "Base Layer.Idle" differs from the plain name "Idle", so it is found
    // through its hash.
    return FindState(Animator::StringToHash(name));
}

const AnimatorState* AnimatorController::FindState(int hash) const {
    for (const auto& state : _states) {
        if (state->nameHash == hash || state->fullPathHash == hash) return state.get();
    }
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    if (!_defaultState.empty()) {
        // A default name that matches no state falls through to the first state added.
        if (const AnimatorState* state = FindState(_defaultState)) return state;
    }
    return _states.empty() ? nullptr : _states.front().get();
}

}  // namespace engine
