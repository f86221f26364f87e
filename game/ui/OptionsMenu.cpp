/*
 * Turns button messages into at most one options panel at a time: the panel reference is both the
 * handle for removing it and the sign that one is open.
 */
#include "game/ui/OptionsMenu.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/ShowPanel.h"

namespace Tarnwick::UI {

void OptionsMenu::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<Messages::ButtonEventMessage>(this, &OptionsMenu::handleButtonMessage);
}

void OptionsMenu::OnDestroy() { TrickContext::Unsubscribe(_token); }

void OptionsMenu::handleButtonMessage(const Messages::ButtonEventMessage& message) {
    switch (message.Content()) {
        case Common::ButtonType::OptionsShow:
            if (!panel) panel = UI::ShowPanel(optionsPanel, transform(), true, "OptionsMenu.options");
            break;
        case Common::ButtonType::OptionsClose:
        case Common::ButtonType::PauseClose:
        case Common::ButtonType::GameRestart:
            // These messages can also come with no panel open; Get then gives null and nothing is
            // destroyed.
            if (engine::GameObject* shown = panel.Get()) engine::Destroy(shown);
            // Cleared at once, so the next OptionsShow opens a new panel.
            panel = nullptr;
            break;
        default: break;
    }
}

}  // namespace Tarnwick::UI
