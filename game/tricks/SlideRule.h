#pragma once
// When the car counts as sliding for the drift scores: the wheels' slip alone is not
// enough, the car itself must slide, faster than MinSlideKmh over the ground with its
// travel at least MinSlipDegrees off its length axis. A car pushed sideways against a
// ramp or a wall, scrubbing its tyres at a crawl, or skidding straight ahead under
// braking counts nothing.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarnwick::UI::Tricks {

class SlideRule {
public:
    float MinSlideKmh = 25.0f;     // km/h of ground speed below which nothing slides
    float MinSlipDegrees = 15.0f;  // degrees between the car's ground travel and its length axis

    // `car` (with its rigid body) slides by the rule.
    bool Slides(const engine::GameObject& car) const;
    // The same for the player's car, found by its tag; false while there is none.
    bool PlayerSlides();
    // The player's car's ground speed, metres per second (0 without a car).
    float PlayerGroundSpeed();

private:
    engine::GameObject* Player();
    engine::Ref<engine::GameObject> _car;  // the player's car, found on demand
};

}  // namespace Tarnwick::UI::Tricks
