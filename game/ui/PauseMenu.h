#pragma once
// The pause panel and the about panel behind it. Pausing during a run sets the state
// Pause; in the main menu the panel opens over the menu and the state stays MainMenu.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace Tarnwick::UI {

class PauseMenu : public MonoBase {
public:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    engine::Ref<engine::GameObject> panel;  // the shown pause panel (hidden while the about panel shows)
    engine::Ref<engine::GameObject> about;  // the shown about panel
    engine::Template pausePanel;            // set by the scene
    engine::Template aboutPanel;            // set by the scene

    void handleButtonMessage(const Messages::ButtonEventMessage& message);
    void ShowPanel();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Tarnwick::UI
