#pragma once
// Shakes the game controller when the run hurts: a light bump on landing a jump, a
// harder one when a part is knocked off, the strongest when the car dies. Only during
// a run, only with vibration on in the options, and only where the controller can
// rumble (the input layer asks SDL). It changes nothing in the game.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class ControllerRumble : public engine::Behaviour {
public:
    static constexpr float kMinAirSeconds = 0.3f;  // shorter hops land without a bump

    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message);
    void handlePartMessage(const Tarnwick::Messages::BodyPartMessageRemove& message);
    void handleKillMessage(const Tarnwick::Messages::BodyPartKillMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    // Motor strengths 0..1 for `milliseconds`, when vibration is on.
    static void Rumble(float low, float high, int milliseconds);

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _wheelsToken;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _partToken;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _killToken;
    float _takeOffTime = -1.0f;  // game seconds of the last take-off; -1 on the ground
};
