#pragma once
// Until the end screen counts runs and shows adverts itself, closing it starts the
// next run: on EndScreenClose the scene "GameScene" loads again (through the button
// handlers' 0.1 s scene load on the same object).

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class GameEndReload : public engine::Behaviour {
public:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;

    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    bool _reloading = false;
};
