#pragma once
// A finished drift: how far the car slid and whether the drift is to be announced.

#include "game/core/Common.h"

namespace Tarnwick::Messages {

class DriftMessageBody {
public:
    DriftMessageBody(float driftDistance, Common::Drift driftState)
        : driftDistance(driftDistance), driftState(driftState) {}

    float driftDistance = 0.0f;                      // metres
    Common::Drift driftState = Common::Drift::None;  // Display or NoDisplay
};

}  // namespace Tarnwick::Messages
