/*
 * Watches a body's speed each frame and forces the kill of the prop beside it once.
 */
#include "game/world/TerrainPropSpeedKill.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/TerrainProp.h"

namespace Tarnwick::Terrain {

void TerrainPropSpeedKill::Start() { _rigidbody = gameObject()->GetComponent<engine::Rigidbody>(); }

void TerrainPropSpeedKill::Update() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body || _sentMessage || glm::length(body->velocity()) <= MaxSpeed) return;
    std::lock_guard lock(obj);
    _lockWasTaken = true;
    // Stays set: a forced kill repeated every frame would keep restarting the 0.1 s countdown, and
    // the burst would wait until the prop slowed.
    _sentMessage = true;
    if (auto* prop = gameObject()->GetComponent<TerrainProp>()) prop->KillProp(true);
    _lockWasTaken = false;
}

}  // namespace Tarnwick::Terrain
