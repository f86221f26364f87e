#pragma once
// The car's test track: one flat ground with four lanes along +Z, each with its own
// feature, so a car placed at a lane's start meets only that feature when it drives
// forward. Used by the vehicle tests and the driving figures.

#include <glm/glm.hpp>

namespace content::car {

// Where a car starts on each lane (on the ground, heading +Z), metres.
struct CarTestTrack {
    // 560 m of open straight.
    static constexpr glm::vec3 StraightStart{0.0f, 0.0f, -280.0f};
    // A jump ramp 1.6 m high, 8 m long, whose foot is 40 m ahead of the start.
    static constexpr glm::vec3 RampStart{-40.0f, 0.0f, -40.0f};
    static constexpr glm::vec3 RampFoot{-40.0f, 0.0f, 0.0f};
    // A static wall 3 m high across the lane, its near face 60 m ahead of the start.
    static constexpr glm::vec3 WallStart{40.0f, 0.0f, -60.0f};
    static constexpr float WallNearFaceZ = 0.0f;
    // A narrow slope under the left wheels only, 20 m ahead: it lifts the left side and
    // leaves the car on its right wheels for a moment.
    static constexpr glm::vec3 SlopeStart{80.0f, 0.0f, -20.0f};
    static constexpr glm::vec3 SlopeFoot{79.3f, 0.0f, 0.0f};
};

// Builds the ground, the ramp, the wall and the slope into the running scene.
void BuildCarTestTrack();

}  // namespace content::car
