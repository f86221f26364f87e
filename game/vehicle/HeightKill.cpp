/*
 * Checks the height on each update and, at the first breach during a running game, notes the end
 * reason and then publishes a forced kill.
 */
#include "game/vehicle/HeightKill.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartKillMessage.h"

void HeightKill::Update() {
    if (sentMessage) return;
    if (std::fabs(transform()->position().y) <= HeightLimit) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    // A breach in another game state returns earlier and leaves this false, so it is tested again
    // later.
    sentMessage = true;
    manager->SessionStats.NoteReason(EndReason::OutOfBounds);
    manager->Messenger().Publish(
        Tarnwick::Messages::BodyPartKillMessage(this, Tarnwick::Common::BodyPartKillType::ForceKill));
}
