#pragma once
// A state machine of named states (AnimatorController), evaluated in Update with
// scaled time (or unscaled time). It enters the controller's default state when first
// enabled. A state's clip plays through a ClipPlayer, so poses and events behave as in
// Animation; when the clip ends the state's next state (if any) is entered, carrying
// the time left over, otherwise the end pose holds (or a looping clip loops).

#include <limits>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorUpdateMode.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;  // multiplies every state's speed
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
    // Enters the controller's default state (when enabled).
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Enters the state by name (or hash). With kKeepTime, a state already current goes
    // on and another starts at 0; otherwise it (re)starts at normalizedTime x length.
    // An unknown state is logged and changes nothing. `layer` is 0 or -1 (one layer).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // The name of the current state; "" when there is none.
    const std::string& currentStateName() const;

    // CRC-32 of the text, as an int.
    static int StringToHash(const std::string& name);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const AnimatorState& state, double startTime);

    std::shared_ptr<AnimatorController> _controller;
    const AnimatorState* _current = nullptr;
    ClipPlayer _player;
    long long _startFrame = -1;
    unsigned _generation = 0;
};

}  // namespace engine
