/*
 * Sorts what enters the water into the player's car during a run, a loose part and anything else,
 * and handles each in one pass. The drowning decision comes first, since the splash rule depends
 * on it, and the sound depends in turn on a splash having been created.
 */
#include "game/world/Water.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/DelayUtils.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"
#include "game/vehicle/VehiclePartCollision.h"

namespace Tarnwick::Terrain {

void Water::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* entering = other.gameObject();
    const bool loosePart =
        entering->GetComponent<Vehicle::VehiclePartCollision>() && entering->transform()->parent() == nullptr;
    // The car with its parts on, entering outside a run, is player but not loosePart, so it
    // neither ends a run nor splashes.
    const bool player = entering->tag() == Common::TAG_PLAYER;

    GameManager* manager = GameManager::Instance();
    const bool carDrowns = player && !loosePart && TrickContext::IsRunning();
    if (carDrowns) {
        manager->SessionStats.NoteReason(EndReason::Drowned);
        manager->SetGameState(GameManager::GameStates::Water);
        manager->AddScore(Common::Score::Water, Common::Score::ScoreType::None);
        StartCoroutine(DelayUtils::ExecuteAfterTime(0.2f, [this] {
            TrickContext::Publish(Messages::BodyPartMessageRemove(this, Common::MESSAGE_ALL));
        }));
    }

    // A loose part of the car splashes, the car itself only when it drowns, anything
    // else always.
    const bool splash = carDrowns || player == loosePart;
    bool splashed = false;
    if (splash && Splash) {
        // Horizontal place from the entering object, height from the water, so the effect sits
        // level with this object's origin.
        const glm::vec3 at(entering->transform()->position().x, transform()->position().y,
                           entering->transform()->position().z);
        splashed = engine::Instantiate(Splash, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform()) != nullptr;
    }

    // Matches by substring, so a longer tag containing the automatic car's tag counts too.
    if (entering->tag().find(Common::TAG_AUTOMATIC_CAR) != std::string::npos) {
        // Traffic vehicles are removed at once; their spawner sends a replacement.
        if (auto* vehicle = entering->GetComponent<AutomaticVehicle::AutomaticVehicle>()) vehicle->OnRemove(true);
    }

    if (splashed) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->WaterSplash);
    }
}

}  // namespace Tarnwick::Terrain
