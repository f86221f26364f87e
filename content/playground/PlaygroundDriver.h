#pragma once
// Drives the plain test car of the playground from the player's input: "Vertical" is
// throttle forward and, once the car has stopped, reverse (pushing against the way the
// car rolls brakes it first); "Horizontal" steers the front wheels, less at speed;
// Space (or the controller's A button) pulls the hand brake on the rear wheels; R puts
// the car back on its wheels at the start. All four wheels drive, so it pulls hard
// without spinning them.
// Content glue for the playground scene, not one of the game's vehicle components.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace playground {

class PlaygroundDriver final : public engine::Behaviour {
public:
    float motorTorque = 650.0f;           // N·m on each wheel at full throttle
    float reverseTorque = 500.0f;        // N·m on each wheel in reverse
    float brakeTorque = 1200.0f;         // N·m on every wheel when braking (near the tyres' grip)
    float handBrakeTorque = 6000.0f;     // N·m on each rear wheel
    float rollingBrakeTorque = 40.0f;    // N·m on every wheel with no input, so the car coasts to a stop
    float maxSteerAngle = 32.0f;         // degrees at a standstill
    float highSpeedSteerAngle = 9.0f;    // degrees at topSpeed
    float topSpeed = 130.0f;             // km/h; no drive above it
    float topReverseSpeed = 30.0f;       // km/h
    float standstillSpeed = 1.5f;        // km/h: below it, pushing back selects reverse

    // Where R puts the car back, world metres and rotation.
    glm::vec3 resetPosition{0.0f};
    glm::quat resetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Speed along the car's forward axis, km/h (negative when reversing).
    float forwardSpeed() const;
    // Length of the body's velocity, km/h.
    float speed() const;
    // What the driver asked for in the last physics step, after the reverse logic.
    float throttle() const { return _throttle; }  // -1 (reverse) .. 1
    bool braking() const { return _braking; }

    // Upright at resetPosition and resetRotation, at rest (the wheels are held by the
    // brakes for resetHoldTime, so a spinning wheel does not drive it off again).
    void ResetCar();
    float resetHoldTime = 0.3f;          // seconds

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _body;
    std::array<engine::Ref<engine::WheelCollider>, 4> _wheels;  // FL, FR, RL, RR
    float _throttle = 0.0f;
    bool _braking = false;
    float _holdUntil = -1.0f;  // fixed time (s) until which every wheel is braked
};

}  // namespace playground
