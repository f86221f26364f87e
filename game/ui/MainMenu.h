#pragma once
// The screens before a run: the main panel, the terms-of-service panel and the start
// countdown. It sets the states MainMenu, TOS, StartCountdown and, when the countdown
// publishes the game start, Running.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class MainMenu : public MonoBase {
public:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token, _startToken;
    engine::Ref<engine::GameObject> panel;      // the shown main panel
    engine::Ref<engine::GameObject> countPanel; // the shown countdown panel
    engine::Ref<engine::GameObject> tos;        // the shown terms panel
    engine::Template mainPanel;                 // set by the scene
    engine::Template countdownPanel;            // set by the scene
    engine::Template TOSPanel;                  // set by the scene; its buttons carry ::TOSPanel

    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);
    void handleGameMessage(const Tarnwick::Messages::GamestartMessage& message);
    void ShowMenu();

    void Start() override;
    void OnDestroy() override;

private:
    void ShowTerms();
};
