#pragma once
// The two power-up templates the game manager spreads over free spawn points: the
// repair kit (PartFix) and the boost canister (Boost). The trigger child sits at the
// root's x and z, as the manager frees points by those.

#include <vector>

#include "engine/core/Template.h"

namespace content::world {

engine::Template RepairPowerUpTemplate();
engine::Template BoostPowerUpTemplate();
std::vector<engine::Template> PowerUpTemplates();

}  // namespace content::world
