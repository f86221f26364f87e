#pragma once
// The end screen's line saying how the run ended.

#include "engine/core/Behaviour.h"

class ReasonText : public engine::Behaviour {
public:
    void Start() override;
};
