#pragma once
// The start countdown's beeps and the start itself, called by the events of the
// countdown panel's animation: two short beeps, a higher one, then the game start.

#include <string>

#include "engine/core/Behaviour.h"

class RaceStartCountdown : public engine::Behaviour {
public:
    static constexpr const char* StepOneEvent = "CountdownStepOne";
    static constexpr const char* StepTwoEvent = "CountdownStepTwo";
    static constexpr const char* StepThreeEvent = "CountdownStepThree";
    static constexpr const char* GamestartEvent = "CountdownGamestart";

    void CountdownStepOne();
    void CountdownStepTwo();
    void CountdownStepThree();
    void CountdownGamestart();

    void OnAnimationEvent(const std::string& functionName) override;

private:
    void Beep(std::size_t clipIndex);
};
