#pragma once
// A prop the player's car can smash. The car's hit shows its broken pieces (its hidden
// children); `Delay` seconds later (0.1 s when forced) it bursts with particles and a
// sound, scores, and the prop's parent object goes with everything under it.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Common.h"
#include "game/core/MonoBase.h"

namespace Tarnwick::Terrain {

class TerrainProp : public MonoBase {
public:
    Common::TerrainPropType terrainPropType = Common::TerrainPropType::None;  // how the prop breaks
    engine::Template DestroyParticle;  // effect created when the prop bursts; may be empty
    float Delay = 5.0f;                // seconds from the hit to the burst
    bool alive = true;                 // false once the prop has been hit
    std::vector<std::string> collidingTags;  // tags of objects that have already touched the prop
    engine::Ref<engine::GameObject> center;  // marker at the prop's middle height, made at start

    // Breaks the prop; `forceKill` also shortens a running countdown to 0.1 s.
    void KillProp(bool forceKill);

    using MonoBase::Remove;
    engine::Routine Remove(float delay) override;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Tarnwick::Terrain
