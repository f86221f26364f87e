#include "game/world/PowerUpCollider.h"

void PowerUpCollider::StartPowerup(float delay) { _lifetime = delay; }
