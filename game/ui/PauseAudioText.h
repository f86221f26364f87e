#pragma once
// The label of the pause panel's sound button. Its localized phrase inserts
// AudioOnOffText; a new value refreshes the label in the next frame.

#include <string>

#include "engine/core/Behaviour.h"

class PauseAudioText : public engine::Behaviour {
public:
    std::string AudioOnOffText;  // "ON" or "OFF", set by the sound button
    std::string oldValue;        // the last value seen

    void Update() override;
};
