/*
 * Start launches a coroutine that waits, then destroys the whole game object, not just this
 * component.
 */
#include "game/vehicle/CarPuffDelay.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

void CarPuffDelay::Start() { StartCoroutine(RemoveLater(DelayTime)); }

engine::Routine CarPuffDelay::RemoveLater(float delay) {
    auto wait = engine::WaitForSeconds{delay};
    co_await wait;
    engine::Destroy(gameObject());
}
