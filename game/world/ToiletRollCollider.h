#pragma once
// A trigger zone that scores 50 each time the player's car passes through it: once per
// passage, the car having to leave before it scores again.
//
// The car is many colliders (body, parts, front trigger) that enter and leave the zone
// at different moments, so the zone keeps one entry per collider inside, not one per
// tag: a passage begins with the first collider of a tag and ends when the last of them
// has left. Colliders that vanished inside (a pair ends without an exit when a collider
// is destroyed or switched off) are dropped at the next entry.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tarnwick::Terrain {

class ToiletRollCollider : public engine::Behaviour {
public:
    static constexpr int Points = 50;
    std::vector<std::string> collidingTags;  // tags of the colliders now inside, one entry per collider

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void DropVanished();
    std::vector<engine::Ref<engine::Collider>> _inside;  // the colliders behind collidingTags, same order
};

}  // namespace Tarnwick::Terrain
