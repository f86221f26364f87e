#pragma once
// Makes a stunt ramp's colour stripes run: every `interval` seconds of real time the
// renderer's material slots turn one place to the right (the last becomes the first),
// so the stripes keep running while the game is paused.

#include "engine/core/Behaviour.h"

class StuntRampColorAnimator : public engine::Behaviour {
public:
    float interval = 0.2f;  // seconds between shifts (editor range 0..5)

    void Start() override;
    void Update() override;

private:
    float _lastUpdate = 0.0f;  // real seconds since start-up of the last shift
};
