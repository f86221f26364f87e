/*
 * handleGameMessage stores the latest wheel value, and Update adds frame time to _time while that
 * value is a two-wheel start. The next end value moves _time into TotalAmount and may start the
 * cool-down. A new start within the wait stops it but keeps the total, so stretches of 2.4 and 1.8
 * seconds can score as 4.2.
 */
#include "game/tricks/TrickTwoWheels.h"

#include "engine/core/Time.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::WheelsOffGroundMessage;

bool TrickTwoWheels::IsTwoWheelStart(Common::WheelOffGround state) {
    return state == Common::WheelOffGround::LeftStart || state == Common::WheelOffGround::RightStart;
}

void TrickTwoWheels::Start() {
    wheelToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &TrickTwoWheels::handleGameMessage);
}

void TrickTwoWheels::OnDestroy() { TrickContext::Unsubscribe(wheelToken); }

void TrickTwoWheels::Update() {
    if (TrickContext::IsRunning() && IsTwoWheelStart(_wheelState)) _time += engine::Time::deltaTime();
}

void TrickTwoWheels::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!TrickContext::IsRunning()) return;
    const Common::WheelOffGround type = message.Content().messageType;
    if (IsTwoWheelStart(type)) {
        _time = 0.0f;
        StopCoolDown();
    } else {
        // Every other value ends the stretch, a take-off (AllStart) included.
        TotalAmount += _time;
        // The threshold tests this stretch alone, while the score covers the whole chain. A second
        // end value in a row adds nothing, as _time is already 0.
        if (_time > Common::TrickThreshHold) StartCoolDown("WHEELS UP", AddScore(TotalAmount));
        _time = 0.0f;
    }
    _wheelState = type;
}

engine::Routine TrickTwoWheels::AddScore(float value) {
    // The cast drops the fraction: 4.2 seconds pay four times TwoWheels, and less than one second
    // pays nothing.
    TrickContext::AddScore(Common::Score::TwoWheels * static_cast<int>(value), Common::Score::ScoreType::TwoWheels);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
