#pragma once
// Pauses a run when the window loses the focus or is minimised (alt-tab, another
// window), as the pause button would, so the car is not wrecked while nobody looks.

#include "engine/core/Behaviour.h"

class FocusLossPause : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = 0;
};
