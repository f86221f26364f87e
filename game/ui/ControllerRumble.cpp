/*
 * Turns three kinds of game message into controller rumble: landings, lost parts and the car's
 * death. The flight time is measured between AllStart and AllEnd in game time and sets the
 * strength of a landing. Each effect goes through Rumble, which checks the vibration option at
 * that moment.
 */
#include "game/ui/ControllerRumble.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/services/GameOptions.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void ControllerRumble::Start() {
    _wheelsToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &ControllerRumble::handleGameMessage);
    _partToken = TrickContext::Subscribe<BodyPartMessageRemove>(this, &ControllerRumble::handlePartMessage);
    _killToken = TrickContext::Subscribe<BodyPartKillMessage>(this, &ControllerRumble::handleKillMessage);
}

void ControllerRumble::OnDestroy() {
    TrickContext::Unsubscribe(_wheelsToken);
    TrickContext::Unsubscribe(_partToken);
    TrickContext::Unsubscribe(_killToken);
}

void ControllerRumble::Rumble(float low, float high, int milliseconds) {
    if (!Tarnwick::GameOptions::Current().Vibration) return;
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->Rumble(low, high, milliseconds);
}

void ControllerRumble::handleGameMessage(const WheelsOffGroundMessage& message) {
    const Common::WheelOffGround type = message.Content().messageType;
    if (type == Common::WheelOffGround::AllStart) {
        _takeOffTime = engine::Time::time();
        return;
    }
    // An AllEnd with no recorded take-off has no flight time to measure.
    if (type != Common::WheelOffGround::AllEnd || _takeOffTime < 0.0f) return;
    const float air = engine::Time::time() - _takeOffTime;
    // Cleared before the checks below, so a landing that gives no bump still uses up its take-off.
    _takeOffTime = -1.0f;
    if (!TrickContext::IsRunning() || air < kMinAirSeconds) return;
    // Longer flights land harder.
    const float strength = std::min(1.0f, 0.3f + 0.2f * air);
    // A flight of 1 s gives 0.5 on the low motor and 0.25 on the high one; from 3.5 s on the
    // strength stays at 1.
    Rumble(strength, strength * 0.5f, 150);
}

void ControllerRumble::handlePartMessage(const BodyPartMessageRemove& message) {
    // MESSAGE_ALL does not name a single part, so it gives no bump.
    if (!TrickContext::IsRunning() || message.Content() == Common::MESSAGE_ALL) return;
    Rumble(0.6f, 0.8f, 250);
}

void ControllerRumble::handleKillMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    Rumble(1.0f, 1.0f, 500);
}
