#pragma once
// Shows the options panel under its canvas when a button asks for it (OptionsShow) and
// removes it again on OptionsClose, and when the run goes on or restarts underneath
// (PauseClose, GameRestart). It opens over the main menu or the pause panel; the game
// state stays as it was.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace Tarnwick::UI {

class OptionsMenu : public MonoBase {
public:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    engine::Ref<engine::GameObject> panel;  // the shown options panel
    engine::Template optionsPanel;          // set by the scene

    void handleButtonMessage(const Messages::ButtonEventMessage& message);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Tarnwick::UI
