/*
 * Puts the title canvas on screen through the shared ShowPanel helper, from Start or on a button
 * message.
 */
#include "game/ui/LoadingMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/ShowPanel.h"

using Tarnwick::Common;

void LoadingMenu::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<Tarnwick::Messages::ButtonEventMessage>(this, &LoadingMenu::handleButtonMessage);
    ShowTitle();
}

// Ends the subscription made in Start, so no message is delivered to a destroyed menu.
void LoadingMenu::OnDestroy() { TrickContext::Unsubscribe(_token); }

void LoadingMenu::handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message) {
    if (message.Content() == Common::ButtonType::LoadingScreenStart) ShowTitle();
}

// With animate set to false no default clip is started, and a title without one is not reported as
// an error.
void LoadingMenu::ShowTitle() { Tarnwick::UI::ShowPanel(TitleCanvas, transform(), false, "LoadingMenu"); }
