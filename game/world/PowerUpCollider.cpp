/*
 * Collection and expiry share one exit, the Remove coroutine: StartPowerup schedules it for the
 * end of the lifetime, and a player's entry replaces that with a short delay. Remove announces the
 * removal, spawns the effect and destroys the power-up, so a removal message can arrive without a
 * collection before it.
 */
#include "game/world/PowerUpCollider.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/TransformSerializationExtension.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/tricks/TrickContext.h"
#include "game/vehicle/VehiclePartCollision.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void PowerUpCollider::StartPowerup(float delay) { StartCoroutine(Remove(delay)); }

void PowerUpCollider::OnTriggerEnter(engine::Collider& other) {
    if (!_alive) return;
    const std::string& tag = other.gameObject()->tag();
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    // A part that broke off the car collects nothing.
    auto* part = other.gameObject()->GetComponentInChildren<Tarnwick::Vehicle::VehiclePartCollision>(true);
    if (part && !part->IsAlive) return;
    // Recorded only after the dead-part check, so a loose part does not block a later live one
    // with the same tag.
    collidingTags.push_back(tag);
    if (tag != Common::TAG_PLAYER || PowerUp == Common::PowerUpType::None) return;

    Publish(PowerUp);
    _alive = false;
    _trigger = true;
    // Cancels the pending lifetime removal; otherwise two Remove routines would be running for one
    // power-up.
    StopAllCoroutines();
    StartCoroutine(Remove(0.1f));
}

void PowerUpCollider::OnTriggerExit(engine::Collider& other) {
    const auto found = std::find(collidingTags.begin(), collidingTags.end(), other.gameObject()->tag());
    if (found != collidingTags.end()) collidingTags.erase(found);
}

engine::Routine PowerUpCollider::Remove(float delay) {
    const engine::WaitForSeconds wait{delay};
    co_await wait;
    // Any kind other than PartFix is reported as BoostRemoved.
    const Common::PowerUpType removed =
        PowerUp == Common::PowerUpType::PartFix ? Common::PowerUpType::PartFixRemoved : Common::PowerUpType::BoostRemoved;
    Publish(removed);
    engine::Transform* parent = transform()->parent();
    // The whole power-up is the parent object; a collider without a parent removes itself.
    engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    if (Particles) engine::Instantiate(Particles, root->transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Destroy(root);
}

void PowerUpCollider::Publish(Common::PowerUpType type) {
    TrickContext::Publish(PowerUpMessage(this, PowerUpMessageBody(type, TransformSerializationExtension::SaveWorld(*transform()))));
}
