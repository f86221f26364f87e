#include "game/world/ToiletRollCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Common.h"
#include "game/core/messages/ScoreMessage.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::Terrain {

void ToiletRollCollider::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    collidingTags.push_back(tag);
    if (tag != Common::TAG_PLAYER) return;
    TrickContext::Publish(Messages::ScoreMessage(this, Points));
    TrickContext::AddScore(Points, Common::Score::ScoreType::None);
}

void ToiletRollCollider::OnTriggerExit(engine::Collider& other) {
    const auto found = std::find(collidingTags.begin(), collidingTags.end(), other.gameObject()->tag());
    if (found != collidingTags.end()) collidingTags.erase(found);
}

}  // namespace Tarnwick::Terrain
