/*
 * Overrides the hooks of RollTrickBase to read the x angle and to accept one side or one axle
 * lifting as a start. The third hook, BeforeTimerRestart, only writes a debug line.
 */
#include "game/tricks/TrickVerticalLoopRoll.h"

#include <sstream>

namespace Tarnwick::UI::Tricks {

float TrickVerticalLoopRoll::ReadAngle(const engine::Transform& car) const { return car.eulerAngles().x; }

bool TrickVerticalLoopRoll::IsStartValue(Common::WheelOffGround value) const {
    using W = Common::WheelOffGround;
    return value == W::LeftStart || value == W::RightStart || value == W::FrontStart || value == W::RearStart;
}

void TrickVerticalLoopRoll::BeforeTimerRestart(float t, float angle, float delta) {
    // Leaves before the line is built, so no string work is done with the debug log off.
    if (!Common::IsDebugLogEnabled()) return;
    // Tested from the highest checkpoint down, so the first match wins: below FullRollDegrees, 200
    // gives "half" and exactly 180 still gives "quarter".
    const char* checkpoint = t > FullRollDegrees ? "full delta: "
                             : t > 270.0f        ? "thirdQuarter delta: "
                             : t > 180.0f        ? "half delta: "
                                                 : "quarter delta: ";
    std::ostringstream line;
    line << checkpoint << t << " start: " << _rotationStart << " rot: " << angle << " angle: " << delta
         << " toal: " << totalRotation;
    Common::DEBUG_LOG(line.str());
}

}  // namespace Tarnwick::UI::Tricks
