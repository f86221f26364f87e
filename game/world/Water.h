#pragma once
// A trigger volume at a water surface. The player's car driving in during a run ends
// the run (water state, a small bonus, then every part dropped); anything else that
// falls in splashes, and traffic vehicles that enter are removed.

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace Tarnwick::Terrain {

class Water : public engine::Behaviour {
public:
    engine::Template Splash;  // the splash effect; may be empty

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarnwick::Terrain
