#include "game/world/TerrainPropSpeedKill.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/TerrainProp.h"

namespace Tarnwick::Terrain {

void TerrainPropSpeedKill::Start() { _rigidbody = gameObject()->GetComponent<engine::Rigidbody>(); }

float TerrainPropSpeedKill::Speed() const {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return 0.0f;
    float fastest = glm::length(body->velocity());
    // A prop the car has broken is held still as a marker while its pieces fly: they
    // are the prop now, and one flung fast enough bursts it.
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* piece = child->gameObject();
        if (!piece->activeInHierarchy()) continue;
        if (auto* pieceBody = piece->GetComponent<engine::Rigidbody>()) {
            fastest = std::max(fastest, glm::length(pieceBody->velocity()));
        }
    }
    return fastest;
}

void TerrainPropSpeedKill::Update() {
    if (!_rigidbody || _sentMessage || Speed() <= MaxSpeed) return;
    std::lock_guard lock(obj);
    _lockWasTaken = true;
    _sentMessage = true;
    if (auto* prop = gameObject()->GetComponent<TerrainProp>()) prop->KillProp(true);
    _lockWasTaken = false;
}

}  // namespace Tarnwick::Terrain
