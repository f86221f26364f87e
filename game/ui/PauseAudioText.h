#pragma once
// The label of the pause panel's sound button. Its localized phrase inserts
// AudioOnOffText; a new value refreshes the label in the next frame. A value listed in
// Phrases switches the label to that whole phrase instead ("SOUND ON"), since the
// languages word the setting together with its label ("TON AN", "SON COUPÉ").

#include <map>
#include <string>

#include "engine/core/Behaviour.h"

class PauseAudioText : public engine::Behaviour {
public:
    std::string AudioOnOffText;  // "ON" or "OFF", set by the sound button
    std::string oldValue;        // the last value seen
    std::map<std::string, std::string> Phrases;  // value -> phrase key of the whole label

    void Update() override;
};
