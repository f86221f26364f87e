/*
 * Evaluates the grip curve by picking a segment from the slip's magnitude.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float exSlip = std::max(extremumSlip, 1e-6f);
    if (s <= exSlip) return extremumValue * (s / exSlip);
    // An asymptote at or before the extremum skips easing, so the divisor below stays positive.
    if (s >= asymptoteSlip || asymptoteSlip <= exSlip) return asymptoteValue;
    const float t = (s - exSlip) / (asymptoteSlip - exSlip);
    const float ease = t * t * (3.0f - 2.0f * t);
    return extremumValue + (asymptoteValue - extremumValue) * ease;
}

}  // namespace engine
