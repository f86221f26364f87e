/*
 * Turns a press of the restart action into a restart by one of two routes, chosen by the game
 * state; in other states the press is dropped.
 */
#include "game/ui/RestartKey.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/services/GameControls.h"
#include "game/ui/ButtonEvent.h"

using State = GameManager::GameStates;

void RestartKey::Update() {
    if (!Tarnwick::GameControls::PressedThisFrame(Tarnwick::ControlBindings::Action::Restart)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (manager->GameState() == State::Pause) {
        if (auto* handlers = GetComponent<Tarnwick::ButtonEvent>()) handlers->RestartGame();
    } else if (manager->GameState() == State::Running) {
        // The ButtonEvent supplies only the sound here, so without one the restart message still
        // goes out.
        if (auto* handlers = GetComponent<Tarnwick::ButtonEvent>()) handlers->PlayAudioClip();
        manager->Messenger().Publish(
            Tarnwick::Messages::ButtonEventMessage(this, Tarnwick::Common::ButtonType::GameRestart));
    }
}
