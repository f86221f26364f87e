#pragma once
// The desktop's instant restart: the restart key (R unless rebound) or its controller
// button during a run or a pause ends the run as the
// pause panel's restart button does (GameRestart), and the flow goes on to the end
// screen and the next run.

#include "engine/core/Behaviour.h"

class RestartKey : public engine::Behaviour {
public:
    void Update() override;
};
