/*
 * Tracks the colliders in the zone in two lists kept in step, where one index gives a collider and
 * its tag. Entry first drops vanished colliders, then scores if no entry with the player's tag was
 * there; exit takes the pair out. Every change must touch both lists at the same index.
 */
#include "game/world/ToiletRollCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Common.h"
#include "game/core/messages/ScoreMessage.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::Terrain {

void ToiletRollCollider::DropVanished() {
    // Walks from the back, so an erase moves only entries already checked.
    for (std::size_t i = _inside.size(); i-- > 0;) {
        engine::Collider* collider = _inside[i].Get();
        if (collider && collider->isActiveAndEnabled()) continue;
        _inside.erase(_inside.begin() + static_cast<std::ptrdiff_t>(i));
        collidingTags.erase(collidingTags.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ToiletRollCollider::OnTriggerEnter(engine::Collider& other) {
    DropVanished();
    for (const auto& inside : _inside) {
        if (inside.Get() == &other) return;
    }
    const std::string& tag = other.gameObject()->tag();
    // Must be read before the tag is added below, or no entry would ever count as new.
    const bool newPassage = std::find(collidingTags.begin(), collidingTags.end(), tag) == collidingTags.end();
    _inside.emplace_back(&other);
    collidingTags.push_back(tag);
    if (!newPassage || tag != Common::TAG_PLAYER) return;
    TrickContext::Publish(Messages::ScoreMessage(this, Points));
    TrickContext::AddScore(Points, Common::Score::ScoreType::None);
}

void ToiletRollCollider::OnTriggerExit(engine::Collider& other) {
    for (std::size_t i = 0; i < _inside.size(); ++i) {
        if (_inside[i].Get() != &other) continue;
        _inside.erase(_inside.begin() + static_cast<std::ptrdiff_t>(i));
        collidingTags.erase(collidingTags.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace Tarnwick::Terrain
