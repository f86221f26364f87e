#pragma once
// Turns a power-up's model slowly about the vertical, so a pick-up reads as one from
// afar. Only the model turns; the trigger stays where the manager placed it.

#include "engine/core/Behaviour.h"

namespace content::world {

class PowerUpSpin : public engine::Behaviour {
public:
    float Speed = 90.0f;  // degrees per second of game time

    void Update() override;
};

}  // namespace content::world
