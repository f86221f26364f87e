#pragma once
// The landing effect HeightWatcher spawns where a big drop lands: one burst of dust
// and grit thrown out low in a wide ring, falling back under gravity; the object
// removes itself once the last particle has gone.

#include "engine/core/Template.h"

namespace content::tricks {

inline constexpr const char* kLandingParticleName = "LandingParticle";
// Seconds until the effect's object is destroyed.
inline constexpr float kLandingParticleSeconds = 2.0f;

engine::GameObject* BuildLandingParticle();
engine::Template LandingParticleTemplate();

}  // namespace content::tricks
