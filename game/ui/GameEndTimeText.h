#pragma once
// A text of the end screen: fills TimeText (the run's playing time, minutes:seconds) when the end screen is created; the
// localized phrase on the same object inserts it as "{TimeText}".

#include <string>

#include "engine/core/Behaviour.h"

class GameEndTimeText : public engine::Behaviour {
public:
    std::string TimeText;  // the run's playing time, minutes:seconds

    void Awake() override;

    // "mm:ss" of a playing time in seconds; whole hours are not shown.
    static std::string Format(float seconds);
};
