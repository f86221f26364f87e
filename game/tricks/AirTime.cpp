/*
 * Adds up flight time from wheel messages and turns it into points. Update advances _airtime while
 * the last accepted message was AllStart; the next message of another type moves it into
 * TotalAmount and, after a long enough flight, starts the cool-down with that total.
 */
#include "game/tricks/AirTime.h"

#include "engine/core/Time.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::WheelsOffGroundMessage;

void AirTime::Start() {
    _airToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &AirTime::handleGameMessage);
}

void AirTime::OnDestroy() {
    TrickContext::Unsubscribe(_airToken);
}

void AirTime::Update() {
    if (TrickContext::IsRunning() && _wheelState == Common::WheelOffGround::AllStart) _airtime += engine::Time::deltaTime();
}

void AirTime::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!TrickContext::IsRunning()) return;
    const Common::WheelOffGround type = message.Content().messageType;
    if (type == Common::WheelOffGround::AllStart) {
        // A take-off within the previous landing's cool-down continues the chain.
        _airtime = 0.0f;
        StopCoolDown();
    } else {
        TotalAmount += _airtime;
        if (_airtime > Common::TrickThreshHold) {
            StopCoolDown();
            StartCoolDown("flying", AddScore(TotalAmount));
        }
        _airtime = 0.0f;
    }
    _wheelState = type;
}

engine::Routine AirTime::AddScore(float value) {
    // The cast drops the fraction before the multiplication, so a chain of 2.9 s pays for 2
    // seconds.
    TrickContext::AddScore(Common::Score::Airtime * static_cast<int>(value), Common::Score::ScoreType::Airtime);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
