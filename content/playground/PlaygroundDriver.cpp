/*
 * Turns the player's input into steering, motor and brake torque for the four wheels in each
 * physics step, and puts the car back when the reset key goes down. Awake must run first, as it
 * finds the body and wheels and takes the current pose as the reset pose. ResetCar and FixedUpdate
 * are linked by _holdUntil, which overrides the drive for a short time after a reset.
 */
#include "content/playground/PlaygroundDriver.h"

#include <algorithm>
#include <cmath>

#include "content/testworld/TestCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace playground {

using namespace engine;

namespace {
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void PlaygroundDriver::Awake() {
    _body = GetComponent<Rigidbody>();
    const auto wheels = testworld::TestCarWheels(*gameObject());
    for (std::size_t i = 0; i < wheels.size(); ++i) _wheels[i] = wheels[i];
    resetPosition = transform()->position();
    resetRotation = transform()->rotation();
}

float PlaygroundDriver::forwardSpeed() const {
    Rigidbody* body = _body.Get();
    // The dot product leaves out sideways sliding, so a car drifting broadside reads near zero
    // here while speed() stays high.
    return body ? glm::dot(body->velocity(), transform()->forward()) * kKmhPerMs : 0.0f;
}

float PlaygroundDriver::speed() const {
    Rigidbody* body = _body.Get();
    return body ? glm::length(body->velocity()) * kKmhPerMs : 0.0f;
}

void PlaygroundDriver::ResetCar() {
    transform()->SetPositionAndRotation(resetPosition, resetRotation);
    if (Rigidbody* body = _body.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    _holdUntil = Time::fixedTime() + resetHoldTime;
}

void PlaygroundDriver::Update() {
    // Read per frame, because a frame may hold no physics step or several, and a key press could
    // then be missed or handled twice.
    if (Input::GetKeyDown(KeyCode::R)) ResetCar();
}

void PlaygroundDriver::FixedUpdate() {
    const float vertical = Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    const float horizontal = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    const InputSystem* input = InputSystem::Current();
    const bool handBrake = Input::GetKey(KeyCode::Space) ||
                           (input && input->controller().button(ControllerButton::A));
    const float along = forwardSpeed();

    // Pushing against the way the car rolls brakes; at a standstill it drives that way.
    _braking = (vertical > 0.0f && along < -standstillSpeed) || (vertical < 0.0f && along > standstillSpeed);
    // At 50 km/h with the stick full back the throttle is 0 and the brakes act; once the car is
    // down to 1.5 km/h it becomes -1 and drives in reverse.
    _throttle = _braking ? 0.0f : vertical;
    // Each limit only cuts drive in its own direction. Zero throttle takes the reverse branch, but
    // the torque is 0 either way.
    const bool overTop = _throttle > 0.0f ? along >= topSpeed : -along >= topReverseSpeed;
    const float perWheel = overTop ? 0.0f : _throttle * (_throttle > 0.0f ? motorTorque : reverseTorque);

    const float speedFraction = Mathf::Clamp01(std::fabs(along) / topSpeed);
    // At 65 km/h the fraction is 0.5, which gives 20.5 degrees at full lock.
    const float steer = horizontal * Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, speedFraction);
    float brake = _braking ? brakeTorque : (vertical == 0.0f ? rollingBrakeTorque : 0.0f);
    const bool holding = Time::fixedTime() < _holdUntil;
    // Replaces the brake on all four wheels, front ones included, and the motor torque is dropped
    // below.
    if (holding) brake = handBrakeTorque;

    for (std::size_t i = 0; i < _wheels.size(); ++i) {
        WheelCollider* wheel = _wheels[i].Get();
        if (!wheel) continue;
        const bool front = i < 2;
        wheel->SetSteerAngle(front ? steer : 0.0f);
        wheel->SetMotorTorque(holding ? 0.0f : perWheel);
        // The larger value wins, so the hand brake never weakens a stronger foot brake. Motor
        // torque stays on while it is pulled.
        wheel->SetBrakeTorque(!front && handBrake ? std::max(brake, handBrakeTorque) : brake);
    }
}

}  // namespace playground
