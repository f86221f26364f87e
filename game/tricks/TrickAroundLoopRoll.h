#pragma once
// Turning round and round: the heading (y Euler angle) is followed frame by frame,
// unwrapped, from each start or end wheel value to the next end value. Every whole turn
// made in that stretch counts: one announces "ROUND AND AROUND", more announce
// "LOOPING AROUND X" and the number (banner type); each such stretch scores
// Common::Score::Looping once after the cool-down. A new start value cancels a pending
// score.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Common.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

namespace Tarnwick::Vehicle {
class VehicleController;
}

class TrickAroundLoopRoll
    : public TrickTextBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::WheelsOffGroundMessage> {
public:
    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message) override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whole turns in `degrees` of unwrapped heading change, either direction.
    static int TurnCount(float degrees);
    // What one turn announces, and more turns with their number for the field.
    static constexpr const char* OneTurnPhrase = Tarnwick::Localization::Phrase("ROUND AND AROUND");
    static constexpr const char* TurnsPhrase = Tarnwick::Localization::Phrase("LOOPING AROUND X{Turns}");
    // The announcement for n >= 1 turns, in English (the panels translate it).
    static std::string TurnText(int turns);

    // For tests and tools: unwrapped heading change since the last recorded value (degrees).
    float turnedDegrees() const { return _turned; }

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    // Adds the heading change since the last reading; returns the present heading.
    float FollowHeading();
    void RecordHeading();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _airToken;
    Tarnwick::Common::WheelOffGround _wheelState = Tarnwick::Common::WheelOffGround::None;
    float _rotationStart = 0.0f;  // degrees, heading at the last start or end value
    float _rotationEnd = 0.0f;    // degrees, latest heading read
    engine::Ref<Tarnwick::Vehicle::VehicleController> _vehicleController;

    bool _following = false;    // a start or end value has recorded a heading
    float _lastHeading = 0.0f;  // degrees, heading at the previous reading
    float _turned = 0.0f;       // degrees, signed unwrapped change since the recorded value
};
