/*
 * Polls the pause action each frame and hands a press to the ButtonEvent on the same object, but
 * only while the game state is Running.
 */
#include "game/ui/PauseKey.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/services/GameControls.h"
#include "game/ui/ButtonEvent.h"

void PauseKey::Update() {
    if (!Tarnwick::GameControls::PressedThisFrame(Tarnwick::ControlBindings::Action::Pause)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    if (auto* handlers = GetComponent<Tarnwick::ButtonEvent>()) handlers->PauseButton();
}
