/*
 * Overrides two hooks of RollTrickBase: the angle read is z, and only LeftStart and RightStart
 * count as a start, not AllStart.
 */
#include "game/tricks/TrickLoopRoll.h"

namespace Tarnwick::UI::Tricks {

float TrickLoopRoll::ReadAngle(const engine::Transform& car) const { return car.eulerAngles().z; }

bool TrickLoopRoll::IsStartValue(Common::WheelOffGround value) const {
    return value == Common::WheelOffGround::LeftStart || value == Common::WheelOffGround::RightStart;
}

}  // namespace Tarnwick::UI::Tricks
