#pragma once
// The run's pause key: the key or controller button bound to pausing (Escape and Start
// unless rebound) pauses a run as the pause button does. In the menus the back key
// closes panels as before.

#include "engine/core/Behaviour.h"

class PauseKey : public engine::Behaviour {
public:
    void Update() override;
};
