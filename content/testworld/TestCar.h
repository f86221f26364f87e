#pragma once
// A plain four-wheeled car for physics tests, the benchmark and the window build: a box
// body on a Rigidbody with two axles of WheelColliders on child objects named
// "WheelFL", "WheelFR", "WheelRL" and "WheelRR". The root's origin is at the height of
// the wheel mounts; on flat ground it rests about radius + 0.07 m above the surface.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class WheelCollider;
}  // namespace engine

namespace testworld {

struct TestCarSettings {
    float mass = 1200.0f;                           // kg
    glm::vec3 bodySize{1.7f, 0.9f, 4.0f};           // metres
    glm::vec3 bodyCenter{0.0f, 0.4f, 0.0f};         // local metres
    glm::vec3 centerOfMass{0.0f, 0.0f, 0.0f};       // local metres
    float track = 1.6f;                             // metres between left and right wheels
    float wheelbase = 2.6f;                         // metres between the axles
    float wheelRadius = 0.35f;                      // metres
    float suspensionDistance = 0.3f;                // metres
    float spring = 35000.0f;                        // N/m
    float damper = 4500.0f;                         // N·s/m
    float targetPosition = 0.5f;                    // fraction of the travel
    float wheelMass = 20.0f;                        // kg
};

// Indices into TestCarWheels.
enum TestCarWheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

engine::Template MakeTestCarTemplate(const TestCarSettings& settings = {});
// The car's wheels in TestCarWheel order (nullptr where a wheel is missing).
std::array<engine::WheelCollider*, 4> TestCarWheels(engine::GameObject& car);
// The height above flat ground at which the car touches down without a drop, metres.
float TestCarRestHeight(const TestCarSettings& settings = {});

}  // namespace testworld
