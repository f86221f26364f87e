#pragma once
// Shows the end screen under its canvas when the run's end asks for it (EndScreenStart).

#include <memory>

#include "engine/core/Template.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class GameEndLoader : public MonoBase {
public:
    engine::Template GameEndScreen;  // set by the scene
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;

    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);

    void Start() override;
    void OnDestroy() override;
};
