#pragma once
// A collectable power-up's trigger. This first form carries its kind and lifetime;
// collecting it (and its alive and triggered flags) comes with the world work.

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/core/Common.h"
#include "game/core/MonoBase.h"

class PowerUpCollider : public MonoBase {
public:
    Tarnwick::Common::PowerUpType PowerUp = Tarnwick::Common::PowerUpType::None;
    engine::Template Particles;
    std::vector<std::string> collidingTags;

    // Starts the power-up's lifetime: it is removed after `delay` seconds.
    void StartPowerup(float delay);
    float lifetime() const { return _lifetime; }

private:
    float _lifetime = 0.0f;  // seconds; 0 until a lifetime is started
};
