#pragma once
// Fires the particle systems of this object's direct children whenever a loop-the-loop
// is completed anywhere in the scene (the message carries no loop identity).

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

namespace engine {
class ParticleSystem;
}

class LoopTheLoopParticleShooter : public engine::Behaviour,
                                   public GameMessenger::Interfaces::IGameMessageHandler<LoopTheLoopTriggerMessage> {
public:
    std::vector<engine::ParticleSystem*> particleSystems;  // of the direct children, in child order

    void handleGameMessage(const LoopTheLoopTriggerMessage& message) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};
