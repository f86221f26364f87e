#pragma once
// Lets a panel driven by a state machine leave by itself: Delay seconds of real time
// after it starts (so also while paused) it plays the state "Panel Animate Out".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

class AnimatorDelay : public engine::Behaviour {
public:
    static constexpr const char* OutStateName = "Panel Animate Out";

    float Delay = 0.0f;                          // seconds of real time, set by the scene
    engine::Ref<engine::Animator> _animator;
    int defaultAnimationHash = -1;               // full path hash of the state it started in

    void Start() override;
    engine::Routine PlayAnimation();
};
