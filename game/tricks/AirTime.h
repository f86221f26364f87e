#pragma once
// The air-time trick: all four wheels off the ground. Flights are timed while the game
// runs; a landing after more than Common::TrickThreshHold seconds starts the "flying"
// cool-down, which scores Common::Score::Airtime per whole second of the chain.

#include <memory>

#include "game/core/Common.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

class AirTime : public TrickTextBase,
                public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::WheelsOffGroundMessage> {
public:
    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds of the flight in progress.
    float airtime() const { return _airtime; }

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(float value) override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _airToken;
    Tarnwick::Common::WheelOffGround _wheelState = Tarnwick::Common::WheelOffGround::None;
    float _airtime = 0.0f;  // seconds
};
