/*
 * Turns trigger entries and exits into boost start and end messages, using the tag list to let one
 * collider per tag through. Tags other than the player's are recorded too but publish nothing.
 */
#include "game/world/RampCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/Common.h"
#include "game/core/messages/BoostMessage.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::BoostMessage;

void RampCollider::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    // Recorded before the ground check, so a failed check is not repeated for further player
    // colliders until an exit removes the tag.
    collidingTags.push_back(tag);
    if (tag != Common::TAG_PLAYER) return;
    // Only a car with ground below it boosts (not one flying over the ramp's edge).
    const glm::vec3 from = other.transform()->position();
    if (engine::Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f))) {
        TrickContext::Publish(BoostMessage(this, Common::BoostType::BoostStart));
    }
}

void RampCollider::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    const auto found = std::find(collidingTags.begin(), collidingTags.end(), tag);
    if (found == collidingTags.end()) return;
    // Sent even if the ground check held back the start, so receivers can get an end alone.
    if (tag == Common::TAG_PLAYER) TrickContext::Publish(BoostMessage(this, Common::BoostType::BoostEnd));
    collidingTags.erase(found);
}
