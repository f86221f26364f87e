#pragma once
// Shows the title canvas as soon as the scene starts (once per scene load: nothing
// publishes LoadingScreenStart, which would show it again).

#include <memory>

#include "engine/core/Template.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class LoadingMenu : public MonoBase {
public:
    engine::Template TitleCanvas;  // set by the scene
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;

    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);
    void ShowTitle();

    void Start() override;
    void OnDestroy() override;
};
