/*
 * Breaks a prop in two stages joined by a coroutine. OnCollisionEnter filters the hits and passes
 * the player's on to KillProp, which marks the prop dead, shows its pieces and starts the Remove
 * countdown. Remove then creates the effects, adds the score, plays the sound and destroys the
 * prop's object or one above it. A forced KillProp skips the collision filters and replaces a
 * countdown already under way.
 */
#include "game/world/TerrainProp.h"

#include <algorithm>
#include <exception>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/services/CrashReport.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"
#include "game/vehicle/VehiclePartCollision.h"

namespace Tarnwick::Terrain {

namespace {

// An empty object at `object`'s position raised by half the height of its renderer's
// bounds, as a child of `parent`.
engine::GameObject* MakeCenterMarker(engine::GameObject& object, engine::Transform* parent) {
    auto* renderer = object.GetComponent<engine::Renderer>();
    const float halfHeight = renderer ? renderer->bounds().Extents().y : 0.0f;
    engine::GameObject* marker = engine::GameObject::Create("Center");
    marker->transform()->SetParent(parent, false);
    marker->transform()->SetPosition(object.transform()->position() + glm::vec3(0.0f, halfHeight, 0.0f));
    return marker;
}

}  // namespace

void TerrainProp::Start() { center = MakeCenterMarker(*gameObject(), transform()); }

void TerrainProp::OnCollisionEnter(const engine::Collision& collision) {
    if (!alive || terrainPropType == Common::TerrainPropType::NonDestroyable) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const std::string& tag = other->tag();
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    auto* part = other->GetComponentInChildren<Vehicle::VehiclePartCollision>(true);
    // Returning before the tag is recorded lets a later hit by a live part with the same tag still
    // break the prop.
    if (part && !part->IsAlive) return;
    collidingTags.push_back(tag);
    if (tag == Common::TAG_PLAYER) KillProp(false);
}

void TerrainProp::KillProp(bool forceKill) {
    if (!alive && !forceKill) return;
    alive = false;
    if (terrainPropType != Common::TerrainPropType::DestroyableFromBlender) {
        // Copied first: activating a piece must not change the list being walked.
        const std::vector<engine::Transform*> pieces = transform()->children();
        for (engine::Transform* piece : pieces) {
            // A failure in one piece is reported and the rest are still shown.
            try {
                piece->gameObject()->SetActive(true);
            } catch (const std::exception& e) {
                engine::services::CrashReport::LogException(e, "TerrainProp.KillProp");
            }
        }
    }
    // Cancels a countdown already running, so the prop bursts and scores once: hit at 0 s with a 5
    // s Delay and forced at 2 s, it bursts at 2.1 s.
    StopAllCoroutines();
    StartCoroutine(Remove(forceKill ? 0.1f : Delay));
}

engine::Routine TerrainProp::Remove(float delay) {
    const engine::WaitForSeconds wait{delay};
    co_await wait;
    engine::Transform* parent = transform()->parent();
    const bool fromModel = terrainPropType == Common::TerrainPropType::DestroyableFromBlender;
    if (DestroyParticle) {
        const glm::quat unrotated(1.0f, 0.0f, 0.0f, 0.0f);
        const glm::vec3 at = center ? center->transform()->position() : transform()->position();
        engine::Instantiate(DestroyParticle, at, unrotated);
        if (fromModel && parent && parent->childCount() > 1) {
            const std::vector<engine::Transform*> siblings = parent->children();
            for (engine::Transform* sibling : siblings) {
                // The comparison is by name, so it passes over this prop, whose burst is already
                // made, and any sibling of the same name.
                if (sibling->gameObject()->name() == gameObject()->name()) continue;
                engine::GameObject* marker = MakeCenterMarker(*sibling->gameObject(), transform());
                engine::Instantiate(DestroyParticle, marker->transform()->position(), unrotated);
            }
        }
    }
    TrickContext::AddScore(Common::Score::TerrainProp, Common::Score::ScoreType::TerrainProp);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->ObstacleExplosion);
    // A prop from a model takes its grandparent with it, so the siblings' parent goes too; any
    // other takes its parent. With no such ancestor only the prop's own object is destroyed.
    engine::Transform* doomed = fromModel && parent ? parent->parent() : parent;
    engine::Destroy(doomed ? doomed->gameObject() : gameObject());
}

}  // namespace Tarnwick::Terrain
