#pragma once
// The states an Animator moves between, built in code by content and shared by every
// Animator that uses it: each state plays a clip at a speed and may name the state
// that follows when its clip ends. The first state added is the default one. There is
// one layer, "Base Layer".

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;  // may be empty: the state only waits
    float speed = 1.0f;     // play rate of the clip; negative counts as 0
    std::string nextState;  // entered when a clip that does not loop ends; "" = hold the end pose
    int nameHash = 0;       // Animator::StringToHash(name)
    int fullPathHash = 0;   // Animator::StringToHash("Base Layer." + name)
};

class AnimatorController {
public:
    static constexpr const char* kLayerName = "Base Layer";

    explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    // Adds a state, or replaces the one of the same name.
    AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> motion, float speed = 1.0f,
                            const std::string& nextState = {});
    // By name, or by the hash of the name or of the full path.
    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorState* FindState(int hash) const;
    const std::vector<std::unique_ptr<AnimatorState>>& states() const { return _states; }

    const AnimatorState* defaultState() const;
    void SetDefaultState(const std::string& name) { _defaultState = name; }

private:
    std::string _name;
    std::vector<std::unique_ptr<AnimatorState>> _states;
    std::string _defaultState;  // "" = the first state
};

}  // namespace engine
