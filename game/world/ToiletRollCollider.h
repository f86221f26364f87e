#pragma once
// A trigger zone that scores 50 each time the player's car passes through it (once per
// passage: the car must leave before it scores again).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Tarnwick::Terrain {

class ToiletRollCollider : public engine::Behaviour {
public:
    static constexpr int Points = 50;
    std::vector<std::string> collidingTags;  // tags of the objects now inside the zone

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Tarnwick::Terrain
