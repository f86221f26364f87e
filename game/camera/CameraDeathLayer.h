#pragma once
// Shows the death overlay panel when the player dies; hidden until then.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

class CameraDeathLayer : public engine::Behaviour,
                         public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::BodyPartKillMessage> {
public:
    engine::Ref<engine::GameObject> DeathPanel;  // the overlay shown on death (scene)

    void handleGameMessage(const Tarnwick::Messages::BodyPartKillMessage& message) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};
