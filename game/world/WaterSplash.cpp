/*
 * Gives a splash object a single short life: its particle systems are set going and a coroutine
 * then destroys the whole object.
 */
#include "game/world/WaterSplash.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Tarnwick::Terrain {

void WaterSplash::Start() {
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // Stopped before playing, so a system that is already running is started again instead of
        // just continuing.
        system->Stop(false);
        system->Play(false);
        system->emission().enabled = true;
    }
    StartCoroutine(Remove(Lifetime));
}

engine::Routine WaterSplash::Remove(float delta) {
    const engine::WaitForSeconds wait{delta};
    co_await wait;
    engine::Destroy(gameObject());
}

}  // namespace Tarnwick::Terrain
