#pragma once
// Watches its object's height and ends the run once the car leaves the allowed band
// around height 0 (flying off the world or falling through it).

#include "engine/core/Behaviour.h"

class HeightKill : public engine::Behaviour {
public:
    float HeightLimit = 20.0f;  // metres: largest allowed distance of the world height from 0
    bool sentMessage = false;   // the kill order has been sent; it goes out once per object

    void Update() override;
};
