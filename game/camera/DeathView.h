#pragma once
// Where the death camera can look from: the wreck must show, not a wall of the world in
// front of it (the loop's track round a car that died inside it), and a car that died off
// the world (fallen past its edge, or flown up out of it) is not looked for in the void.
// Only static scenery hides the wreck; cars, props and triggers do not count.

#include <glm/glm.hpp>

class DeathView {
public:
    static constexpr float kGroundSearch = 60.0f;  // metres above a point where the ground is looked for
    static constexpr float kMaxAboveGround = 25.0f;  // metres: higher over the ground is off the world
    static constexpr float kStepDegrees = 15.0f;     // degrees between the headings tried

    // There is ground under `point`, not far below it.
    static bool OverGround(const glm::vec3& point);
    // Nothing static lies along the line from `centre` toward `direction` for `distance` metres.
    static bool Clear(const glm::vec3& centre, const glm::vec3& direction, float distance);
    // `offset` (from the centre to the camera) turned about the vertical, the least first
    // on either side, and then raised, until the view of the centre is clear; `offset`
    // itself when nothing clear is found. `depth` metres beyond the camera also count
    // (an orthographic view draws what lies behind its position too).
    static glm::vec3 ClearOffset(const glm::vec3& centre, const glm::vec3& offset, float depth);
};
