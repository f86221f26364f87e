/*
 * Reloads the game scene once after EndScreenClose, with a short delay if a ButtonEvent is present
 * and at once if not.
 */
#include "game/ui/GameEndReload.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/SceneNames.h"

using Tarnwick::Common;

void GameEndReload::Start() {
    _token = TrickContext::Subscribe<Tarnwick::Messages::ButtonEventMessage>(this, &GameEndReload::handleButtonMessage);
}

void GameEndReload::OnDestroy() { TrickContext::Unsubscribe(_token); }

void GameEndReload::handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message) {
    if (message.Content() != Common::ButtonType::EndScreenClose || _reloading) return;
    // Never reset, so further close messages during the 0.1 s wait do not start a second load.
    _reloading = true;
    if (auto* handlers = GetComponent<Tarnwick::ButtonEvent>()) {
        handlers->StartCoroutine(handlers->loadScene());
    } else {
        engine::SceneManager::LoadScene(Tarnwick::UI::kGameSceneName);
    }
}
