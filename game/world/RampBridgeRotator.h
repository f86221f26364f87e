#pragma once
// Rocks a bridge ramp about its own x axis: from its starting angle down to
// -RotationRange, back up, and from the first angle above 0 again from the start.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

class RampBridgeRotator : public engine::Behaviour {
public:
    float Speed = 1.0f;           // degrees per second (editor range 0..50)
    float RotationRange = 10.0f;  // degrees of the largest tilt below the start (editor range 0..45)
    int direction = 1;            // +1 while tilting up, -1 while tilting down
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation at start
    glm::vec3 rotation{0.0f};     // Euler angles applied each frame, degrees

    void Start() override;
    void Update() override;
};
