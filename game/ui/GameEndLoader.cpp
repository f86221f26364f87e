/*
 * Waits for one button message, EndScreenStart, and then hands the end screen template and its own
 * transform to ShowPanel. Other button types are ignored, and the subscription lasts from Start
 * until the object is destroyed.
 */
#include "game/ui/GameEndLoader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/ShowPanel.h"

using Tarnwick::Common;

void GameEndLoader::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<Tarnwick::Messages::ButtonEventMessage>(this, &GameEndLoader::handleButtonMessage);
}

void GameEndLoader::OnDestroy() { TrickContext::Unsubscribe(_token); }

void GameEndLoader::handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message) {
    if (message.Content() == Common::ButtonType::EndScreenStart) {
        Tarnwick::UI::ShowPanel(GameEndScreen, transform(), false, "GameEndLoader");
    }
}
