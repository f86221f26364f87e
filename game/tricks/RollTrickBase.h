#pragma once
// The roll tracking shared by TrickLoopRoll (roll angle) and TrickVerticalLoopRoll
// (pitch angle). A start value begins tracking: every frame the change of the angle
// (wrapped into -180..180) is summed, measured from the upright pose; a sum beyond
// 313.2 degrees counts as a roll, announced at once as "looping" (banner type) and
// scored after the cool-down. Tracking lives while more than 90 degrees of rotation are
// unfinished and ends when its 5 s timer completes. A start value also starts that
// timer, so a car that never tips far stops being tracked 5 s later; a take-off while
// tracking restarts it. Only one timer runs at a time.

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/Common.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

class RollTrickBase
    : public TrickTextBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::WheelsOffGroundMessage> {
public:
    // Sum beyond which a roll counts (degrees): 87 % of a turn.
    static constexpr float FullRollDegrees = 313.2f;
    // What a roll announces, at once and after its cool-down.
    static constexpr const char* RollPhrase = Tarnwick::Localization::Phrase("looping");
    // Seconds a tracking stays alive without more than 90 degrees of unfinished rotation.
    static constexpr float TrackingTimeout = 5.0f;

    void handleGameMessage(const Tarnwick::Messages::WheelsOffGroundMessage& message) override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // For tests and tools.
    bool isTracking() const { return calculateRotation; }
    float trackedRotation() const { return totalRotation; }  // degrees, signed
    int rolls() const { return rollCount; }

protected:
    // The angle this detector follows, in degrees from 0 up to 360.
    virtual float ReadAngle(const engine::Transform& car) const = 0;
    // Whether a wheel value begins a tracking.
    virtual bool IsStartValue(Tarnwick::Common::WheelOffGround value) const = 0;
    // Called before each timer restart of the per-frame step (t: abs of the sum, degrees).
    virtual void BeforeTimerRestart(float /*t*/, float /*angle*/, float /*delta*/) {}

    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

    float _rotationStart = 0.0f;  // degrees, angle when tracking began
    float _rotationEnd = 0.0f;    // degrees
    float totalRotation = 0.0f;   // degrees, signed sum since start or the last counted roll

private:
    engine::Routine CheckLooping();
    void RestartTimer();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _airToken;
    int rollCount = 0;
    Tarnwick::Common::WheelOffGround _wheelState = Tarnwick::Common::WheelOffGround::None;
    float last = 0.0f;  // degrees, angle of the previous frame
    bool quarter = false;
    bool half = false;
    bool thirdQuarter = false;
    bool full = false;
    bool calculateRotation = false;
    engine::Coroutine LoopTime;  // the one running tracking timer, if any
};
