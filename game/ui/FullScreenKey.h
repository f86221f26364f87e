#pragma once
// The desktop's full-screen keys: F11, or Alt+Enter, switches between the window and
// full screen, and the choice is saved with the options like the panel's switch.

#include "engine/core/Behaviour.h"

class FullScreenKey : public engine::Behaviour {
public:
    // Switches the option and the window's mode, and saves the options.
    static void Toggle();

    void Update() override;
};
