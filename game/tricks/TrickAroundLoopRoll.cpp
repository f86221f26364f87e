/*
 * LateUpdate and the wheel messages both feed FollowHeading, which sums heading changes in
 * _turned. An end value takes the last reading, counts the whole turns and lets RecordHeading open
 * the next stretch at zero. If there was at least one turn, the text is published at once and the
 * score waits for the cool-down. A start value only cancels the wait and records a new heading.
 */
#include "game/tricks/TrickAroundLoopRoll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/tricks/TrickContext.h"
#include "game/vehicle/VehicleController.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

// The sign is dropped before rounding down, so 725 and -725 both give 2, and 359 gives 0.
int TrickAroundLoopRoll::TurnCount(float degrees) { return static_cast<int>(std::floor(std::fabs(degrees) / 360.0f)); }

std::string TrickAroundLoopRoll::TurnText(int turns) {
    if (turns == 1) return OneTurnPhrase;
    return Tarnwick::Localization::FillFields(TurnsPhrase, {{"Turns", std::to_string(turns)}});
}

void TrickAroundLoopRoll::Start() {
    // Looked up once: a car replaced later is not followed (the scene restarts per run).
    _playerCar = engine::GameObject::FindWithTag(Common::TAG_PLAYER);
    if (engine::GameObject* car = _playerCar.Get()) {
        _vehicleController = car->GetComponent<Tarnwick::Vehicle::VehicleController>();
    }
    _airToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &TrickAroundLoopRoll::handleGameMessage);
}

void TrickAroundLoopRoll::OnDestroy() { TrickContext::Unsubscribe(_airToken); }

// The caller must have checked _playerCar and recorded a heading before. Going from 350 to 10
// gives -340, corrected to 20; going from 10 to 350 gives 340, corrected to -20. This holds only
// while the car turns less than 180 degrees between readings, which is why it is read every frame.
float TrickAroundLoopRoll::FollowHeading() {
    const float heading = _playerCar->transform()->eulerAngles().y;
    float delta = heading - _lastHeading;
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    _turned += delta;
    _lastHeading = heading;
    return heading;
}

// _lastHeading and _turned are reset together; with an old _lastHeading the next reading would add
// a turn made before this stretch.
void TrickAroundLoopRoll::RecordHeading() {
    const float heading = _playerCar->transform()->eulerAngles().y;
    _rotationStart = _rotationEnd = heading;
    _lastHeading = heading;
    _turned = 0.0f;
    _following = true;
}

void TrickAroundLoopRoll::LateUpdate() {
    if (!_following || !_playerCar || !TrickContext::IsRunning()) return;
    _rotationEnd = FollowHeading();
}

void TrickAroundLoopRoll::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!TrickContext::IsRunning()) return;
    using W = Common::WheelOffGround;
    const W value = message.Content().messageType;
    switch (value) {
        case W::None:
        case W::LeftEnd:
        case W::RightEnd:
        case W::AllEnd: {
            // This break leaves the switch, not the method, so _wheelState is still updated when
            // the car is gone.
            if (!_playerCar) break;
            // Wheel values arrive inside the physics step: take in the turn since the
            // last frame's reading too.
            int turns = 0;
            // Until a first heading is recorded, _lastHeading has no meaning, so the first end
            // value counts no turns and only sets the starting point.
            if (_following) {
                _rotationEnd = FollowHeading();
                turns = TurnCount(_turned);
            } else {
                _rotationEnd = _playerCar->transform()->eulerAngles().y;
            }
            // Must follow the count, because it sets _turned back to zero.
            RecordHeading();
            if (turns >= 1) {
                const std::string text = TurnText(turns);
                // The text passed here is not shown by the cool-down; being non-empty, it makes
                // "sweet" follow half a second after the turn text published below.
                StartCoolDown(text, 0.5f, AddScore(Common::Score::Looping));
                DisplayTextMessageContent content;
                content.message = text;
                content.type = DisplayTextMessageType::DisplayTextMessageRight;
                TrickContext::Publish(DisplayTextMessage(this, content));
            }
            break;
        }
        case W::LeftStart:
        case W::RightStart:
        case W::AllStart:
            StopCoolDown();
            if (_playerCar) RecordHeading();
            break;
        default: break;
    }
    _wheelState = value;
}

engine::Routine TrickAroundLoopRoll::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::Rolling);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
