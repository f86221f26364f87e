#pragma once
// A button that goes back to the first scene of the build.

#include "engine/core/Behaviour.h"

class BackButton : public engine::Behaviour {
public:
    void OnClick();
};
