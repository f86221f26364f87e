#pragma once
// The two-wheels trick: driving on the two wheels of one side. Stretches are timed
// while the game runs; one of more than Common::TrickThreshHold seconds starts the
// "WHEELS UP" cool-down, which scores Common::Score::TwoWheels per whole second of the
// chain. Wheelies and nose-downs (one axle up) do not count.

#include <memory>

#include "game/core/Common.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

class TrickTwoWheels
    : public TrickTextBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::WheelsOffGroundMessage> {
public:
    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds of the stretch in progress.
    float time() const { return _time; }

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(float value) override;

private:
    static bool IsTwoWheelStart(Tarnwick::Common::WheelOffGround state);

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> wheelToken;
    Tarnwick::Common::WheelOffGround _wheelState = Tarnwick::Common::WheelOffGround::None;
    float _time = 0.0f;  // seconds
};
