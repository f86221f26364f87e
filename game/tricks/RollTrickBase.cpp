#include "game/tricks/RollTrickBase.h"

#include <cmath>

#include "game/core/messages/DisplayTextMessage.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void RollTrickBase::Start() {
    UpdatePlayer();
    _airToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &RollTrickBase::handleGameMessage);
}

void RollTrickBase::OnDestroy() { TrickContext::Unsubscribe(_airToken); }

void RollTrickBase::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!TrickContext::IsRunning()) return;
    const Common::WheelOffGround value = message.Content().messageType;
    if (IsStartValue(value)) {
        if (!UpdatePlayer()) return;
        const float angle = ReadAngle(*_playerCar->transform());
        _rotationStart = _rotationEnd = angle;
        quarter = half = thirdQuarter = full = false;
        // Measured from upright: the first frame counts the present tilt as rotation made.
        last = 0.0f;
        totalRotation = 0.0f;
        calculateRotation = true;
        rollCount = 0;
        _wheelState = value;
        StopCoolDown();
        RestartTimer();
    } else if (value == Common::WheelOffGround::AllStart) {
        // The take-off gives a running tracking a fresh 5 s. The earlier timer is stopped:
        // left running, it would end the tracking in the middle of the rolls in the air.
        if (UpdatePlayer() && LoopTime) RestartTimer();
    }
}

void RollTrickBase::LateUpdate() {
    if (!TrickContext::IsRunning() || !_playerCar || !calculateRotation) return;
    const float angle = ReadAngle(*_playerCar->transform());
    float delta = angle - last;
    last = angle;
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;

    totalRotation += delta;
    const float t = std::fabs(totalRotation);
    quarter = t > 90.0f;
    half = t > 180.0f;
    thirdQuarter = t > 270.0f;
    full = t > FullRollDegrees;
    if (t > 90.0f) {
        BeforeTimerRestart(t, angle, delta);
        RestartTimer();
        if (t > FullRollDegrees) ++rollCount;
    }

    if (quarter && half && thirdQuarter && full) {
        // `last` keeps the present angle, so the next roll is counted on from here.
        totalRotation = 0.0f;
        quarter = half = thirdQuarter = full = false;
        StartCoolDown(RollPhrase, AddScore(Common::Score::Looping));
        DisplayTextMessageContent content;
        content.message = RollPhrase;
        content.type = DisplayTextMessageType::DisplayTextMessageRight;
        TrickContext::Publish(DisplayTextMessage(this, content));
        RestartTimer();
    }
}

void RollTrickBase::RestartTimer() {
    if (LoopTime) StopCoroutine(LoopTime);
    LoopTime = StartCoroutine(CheckLooping());
}

engine::Routine RollTrickBase::CheckLooping() {
    engine::WaitForSeconds wait{TrackingTimeout};
    co_await wait;
    calculateRotation = false;
    rollCount = 0;
    _wheelState = Common::WheelOffGround::None;
    LoopTime = {};
}

engine::Routine RollTrickBase::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::Looping);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
