#pragma once
// The trigger on a ramp's driving surface: tells the car's booster when the car starts
// and stops riding the ramp (BoostMessage). It remembers tags, not colliders, so the
// first of the car's colliders to enter starts the boost and the first to leave ends it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class RampCollider : public engine::Behaviour {
public:
    std::vector<std::string> collidingTags;  // tags of the colliders now inside, one entry per tag

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
