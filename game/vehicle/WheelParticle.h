#pragma once
// Dust thrown up by a wheel of the player's car: it flies while the rear wheels are
// down and the car is slower than MaxSpeed (and, if set, faster than MinSpeed), the
// faster the car the faster the dust.
// Stops for good when the car dies, or when the part holding its wheel breaks off and
// hands it a PlayerDead kill directly.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class ParticleSystem;
}

class WheelParticle : public engine::Behaviour {
public:
    bool alive = true;
    engine::Ref<engine::ParticleSystem> particle;  // the dust, on this object
    float Speed = 0.0f;        // km/h, the car's last speed
    bool IsGrounded = true;    // the rear wheels are down
    float MaxSpeed = 50.0f;    // km/h from which no dust flies
    // Dust start speed (m/s) per km/h of the car; 1 takes the speed's number as it is.
    float StartSpeedScale = 1.0f;
    // km/h below which no dust flies (a parked car throws none); 0 keeps it flying at rest.
    float MinSpeed = 0.0f;

    void handleGameMessage(const Tarnwick::Messages::SpeedMessage& message);
    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message);
    // Not subscribed: called by the breaking part that drops this wheel.
    void handleGameMessage(const Tarnwick::Messages::BodyPartKillMessage& message);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _speedToken, _wheelToken;
};
