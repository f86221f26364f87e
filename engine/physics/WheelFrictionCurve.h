#pragma once
// The grip of a tyre as a function of its slip (see WheelCollider for the slip
// definitions). The curve rises in a straight line from (0, 0) to the extremum, eases
// (smooth cubic, flat at both ends) down or up to the asymptote, and stays there
// beyond it. The value times `stiffness` times the wheel's load (N) is the tyre force.

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  // multiplier of the whole curve

    // Force per newton of load at |slip| (stiffness not applied).
    float Evaluate(float slip) const;
    // Defaults for rolling and for cornering grip.
    static WheelFrictionCurve Forward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

}  // namespace engine
