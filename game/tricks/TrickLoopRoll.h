#pragma once
// Rolls about the car's length axis (the z Euler angle), tracked from the moment the car
// tips onto the two wheels of one side.

#include "game/tricks/RollTrickBase.h"

namespace Tarnwick::UI::Tricks {

class TrickLoopRoll : public RollTrickBase {
protected:
    float ReadAngle(const engine::Transform& car) const override;
    bool IsStartValue(Common::WheelOffGround value) const override;
};

}  // namespace Tarnwick::UI::Tricks
