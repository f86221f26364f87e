#pragma once
// Ends a run in which the car has come to a standstill: after WaitingThreshold seconds at
// or below SpeedThreshold it warns the player with texts and a sound, counts down and
// orders the car destroyed. Driving faster again cancels it at any point.

#include <memory>
#include <string>
#include <vector>

#include "game/core/messages/SpeedMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/tricks/TrickTextBase.h"

class SuicideTimer : public TrickTextBase {
public:
    // The warnings it shows while it counts down, the first one first (English phrases).
    static const std::vector<std::string>& Warnings();

    float WaitingThreshold = 5.0f;  // seconds of standstill before the warnings start
    float SpeedThreshold = 5.0f;    // km/h at or below which the car counts as standing

    void handleGameMessage(const Tarnwick::Messages::SpeedMessage& message);

    int speed() const { return _speed; }      // last speed received, km/h
    int steps() const { return _steps; }      // countdown steps left
    bool waiting() const { return _waiting; }  // a standstill timer or countdown is running

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StandstillTimer();
    engine::Routine Countdown(int seconds);
    engine::Routine Kill(float seconds);
    void PlayWarningSound();
    void ShowText(const char* text);

    int _speed = 0;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    int _steps = 0;
    bool _waiting = false;
};
