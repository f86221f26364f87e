#pragma once
// The boost effect of the player's car: particles that run while the boost power-up
// lasts (PowerUpMessage Boost .. BoostEnd), stopped for good when the car dies.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class ParticleSystem;
}

namespace Tarnwick::Vehicle {

class SpeedParticle : public engine::Behaviour {
public:
    bool alive = true;
    engine::Ref<engine::ParticleSystem> particle;  // the effect, on this object

    void handleGameMessage(const Messages::PowerUpMessage& message);
    void handleGameMessage(const Messages::BodyPartKillMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _powerUpToken, _killToken;
};

}  // namespace Tarnwick::Vehicle
