#pragma once
// The trigger of a collectable power-up, on a child of the power-up object. The player's
// car driving into it collects it: the kind is announced (PowerUpMessage), and 0.1 s
// later the removed kind is announced, the pick-up effect appears and the whole power-up
// goes; the game manager then repairs or boosts and spawns a replacement elsewhere.

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/core/Common.h"
#include "game/core/MonoBase.h"

class PowerUpCollider : public MonoBase {
public:
    Tarnwick::Common::PowerUpType PowerUp = Tarnwick::Common::PowerUpType::None;  // PartFix or Boost
    engine::Template Particles;  // effect created where the power-up disappears; may be empty
    std::vector<std::string> collidingTags;  // tags of the colliders inside, one entry per entry event

    bool alive() const { return _alive; }
    bool triggered() const { return _trigger; }

    // Starts the power-up's lifetime: it is removed after `delay` seconds.
    void StartPowerup(float delay);

    using MonoBase::Remove;
    engine::Routine Remove(float delay) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Publish(Tarnwick::Common::PowerUpType type);

    bool _alive = true;
    bool _trigger = false;
};
