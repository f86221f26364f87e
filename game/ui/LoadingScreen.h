#pragma once
// The title canvas. The game manager fades it out once the car is placed.

#include "engine/core/Behaviour.h"

class LoadingScreen : public engine::Behaviour {
public:
    // Hides the title canvas.
    void Fadeout();
    bool fadedOut() const { return _fadedOut; }

private:
    bool _fadedOut = false;
};
