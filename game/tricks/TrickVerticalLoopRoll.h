#pragma once
// Loops about the car's cross axis (the x Euler angle), tracked from the moment one side
// or one axle leaves the ground. The Euler decomposition keeps the x angle within
// -90..90 degrees, so a whole vertical loop never adds up to a counted roll; the debug
// log shows the checkpoints passed.

#include "game/tricks/RollTrickBase.h"

namespace Tarnwick::UI::Tricks {

class TrickVerticalLoopRoll : public RollTrickBase {
protected:
    float ReadAngle(const engine::Transform& car) const override;
    bool IsStartValue(Common::WheelOffGround value) const override;
    void BeforeTimerRestart(float t, float angle, float delta) override;
};

}  // namespace Tarnwick::UI::Tricks
