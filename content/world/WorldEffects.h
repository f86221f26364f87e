#pragma once
// The particle effects of the stunt world: the ramps' and the loop's confetti (systems
// that wait for their trigger), and the one-shot templates for a prop's burst, a water
// splash and a collected power-up's sparkle.

#include "engine/core/Template.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class ParticleSystem;
}

namespace content::world {

// A confetti fountain under `parent`, shooting up along the parent's +Y; silent until
// played.
engine::ParticleSystem* AddConfetti(engine::GameObject* parent, const char* name, const engine::Vector3& localPosition,
                                    const engine::Color& color);

// Smoke and splinters of a smashed prop; removes itself.
engine::Template PropBurstTemplate();
// Spray of a splash (with WaterSplash, which removes it).
engine::Template WaterSplashTemplate();
// Sparkle where a power-up was collected; removes itself.
engine::Template PickupSparkleTemplate(const engine::Color& color);

}  // namespace content::world
