#pragma once
// The player's car controller, on the car's root object. Turns the player's input into
// steer angles and wheel torques, holds the car on its hand brake until the run starts,
// stops the car turning about the vertical axis while nobody steers, presses it onto the
// road with a speed-proportional downforce, drives the exhaust smoke and publishes the
// speed every frame of a run (SpeedMessage).
//
// Input: on a phone (Android, iPhone) steering comes from the on-screen turn buttons
// (ButtonEventMessage Left / Right while held, None on release) and Android accelerates
// by itself once the run has begun; elsewhere the ThrottleInput and TurnInput axes drive
// it. Steering is full lock or straight.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Common.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace Tarnwick::Vehicle {

class AntiRollBar;

class VehicleController : public engine::Behaviour {
public:
    using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

    // ---- set on the car's template
    std::string ThrottleInput = "Vertical";  // input axis of the throttle
    std::string TurnInput = "Horizontal";    // input axis of the steering
    // Turn value to steering fraction, used when hard steering is off.
    engine::AnimationCurve TurnInputCurve = engine::AnimationCurve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
    // A helper object of the car present only until the start; the start sequence removes it.
    engine::Ref<engine::GameObject> Stabilizer;
    std::vector<engine::Ref<engine::ParticleSystem>> ExhaustParticles;
    // Friction stiffness of the drive wheels by speed (km/h), forward and sideways.
    engine::AnimationCurve WheelStiffness = engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 1.0f);
    engine::AnimationCurve WheelSidewaysStiffness = engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 1.0f);
    // Backwards, the engine pushes only up to this speed (km/h), as a reverse gear would.
    float ReverseTopSpeed = 30.0f;
    // Wheel sub-stepping: stepsBelow sub-steps below criticalSpeed (m/s), stepsAbove above.
    float criticalSpeed = 5.0f;
    int stepsBelow = 5;
    int stepsAbove = 1;

    // ---- hidden from the template
    // Every wheel of every axle in axle order, left before right (from Start on).
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    Common::ButtonType TurnWheelState = Common::ButtonType::None;  // last turn button state
    engine::Ref<AntiRollBar> antiRollBar;

    // ---- properties
    bool IsPlayer() const { return _isPlayer; }
    void SetIsPlayer(bool value) { _isPlayer = value; }
    // Every attached wheel is active and on the ground; computed once per frame.
    bool IsGrounded();
    float DifferentialGearing() const { return _differentialGearing; }
    void SetDifferentialGearing(float value) { _differentialGearing = value; }
    bool BoostSpeedEnabled() const { return _boostSpeedEnabled; }
    void SetBoostSpeedEnabled(bool value) { _boostSpeedEnabled = value; }
    float BoostSpeedTime() const { return _boostSpeedTime; }  // seconds
    void SetBoostSpeedTime(float value) { _boostSpeedTime = value; }
    float BrakeForce() const { return _brakeForce; }
    void SetBrakeForce(float value) { _brakeForce = value; }
    float HandbrakeFroce() const { return _handbrakeForce; }  // N·m
    void SetHandbrakeFroce(float value) { _handbrakeForce = value; }
    bool Handbrake() const { return _handbrake; }
    void SetHandbrake(bool value) { _handbrake = value; }
    float SteeringAngle() const { return _steeringAngle; }  // degrees at full lock
    void SetSteeringAngle(float value) { _steeringAngle = value; }
    float SteeringSpeed() const { return _steeringSpeed; }
    void SetSteeringSpeed(float value);  // clamped to [0.001, 1]
    float Downforce() const { return _downforce; }
    void SetDownforce(float value) { _downforce = value; }
    float Steering() const { return _steering; }  // degrees, negative = left
    void SetSteering(float value);                // clamped to [-1, 1]
    bool IsSteering() const { return _steering < -0.001f || _steering > 0.001f; }
    bool IsSteeringLeft() const { return _steering < -0.1f; }
    bool IsSteeringRight() const { return _steering > 0.1f; }
    float Speed() const { return _speed; }  // km/h
    float BoosterForce() const { return _boosterForce; }
    void SetBoosterForce(float value) { _boosterForce = value; }

    // Template values that have no property of their own.
    engine::AnimationCurve& MotorTorque() { return _motorTorque; }  // N·m by speed in km/h
    void SetMotorTorque(engine::AnimationCurve curve) { _motorTorque = std::move(curve); }
    engine::AnimationCurve& BoostCurve() { return _boostCurve; }  // extra N·m per wheel by speed in km/h
    void SetBoostCurve(engine::AnimationCurve curve) { _boostCurve = std::move(curve); }
    bool AutoThrottle() const { return _autoThrottle; }
    void SetAutoThrottle(bool value) { _autoThrottle = value; }

    // Driving state, for tests and tools.
    int throttle() const { return _throttle; }  // -1, 0 or 1
    bool requestReverse() const { return _requestReverse; }
    const std::vector<engine::Ref<engine::WheelCollider>>& driveWheels() const { return _driveWheel; }
    const std::vector<engine::Ref<engine::WheelCollider>>& turnWheels() const { return _turnWheel; }

    // ---- operations
    // True outside a run, or when the car's body has lost parts (or there is no body).
    bool IsDamaged() const;
    // Backs the car up for one second; a request while one is under way does nothing.
    void RequestReverse();
    // Back to the pose taken at start, at rest.
    void ResetPosition();
    void ToggleHandbrake(bool handbrake) { _handbrake = handbrake; }
    // The axis value while the game runs, else 0.
    float GetInput(const std::string& axisName) const;

    // Message handlers.
    void handleButtonMessage(const Messages::ButtonEventMessage& message);
    void handlePowerUpMessage(const Messages::PowerUpMessage& message);
    void handleGameMessage(const Messages::GamestartMessage& message);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartSequence();
    engine::Routine StopReverse(float delay);
    void UpdateExhaust();
    void ReadInput(float& turn);
    void Steer(float turn);
    float DriveTorque() const;
    // Speed along the car's back, km/h (negative when it rolls forward).
    float BackwardKmh() const;
    void UpdateFriction(float turn);
    void DriveAxles(float driveTorque);
    static bool IsAttached(const engine::WheelCollider* wheel);

    bool _requestReverse = false;
    engine::Ref<engine::Rigidbody> _rigidBody;
    glm::vec3 _spawnPosition{0.0f};
    glm::quat _spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isPlayer = true;
    std::vector<engine::Ref<engine::WheelCollider>> _driveWheel;
    std::vector<engine::Ref<engine::WheelCollider>> _turnWheel;
    bool _isGrounded = false;
    int _lastGroundCheck = 0;
    engine::AnimationCurve _motorTorque{{0.0f, 200.0f}, {50.0f, 300.0f}, {200.0f, 0.0f}};
    float _differentialGearing = 16.0f;
    engine::AnimationCurve _boostCurve{{0.0f, 6000.0f}, {50.0f, 900.0f}, {125.0f, 300.0f}, {200.0f, 100.0f}};
    bool _boostSpeedEnabled = false;
    float _boostSpeedTime = 5.0f;
    float _brakeForce = 1500.0f;
    float _handbrakeForce = 500.0f;
    bool _handbrake = false;
    float _steeringAngle = 30.0f;
    float _steeringSpeed = 0.2f;
    float _downforce = 1.0f;
    float _steering = 0.0f;
    int _throttle = 0;
    float _speed = 0.0f;
    float _boosterForce = 150.0f;
    Token _turnWheelToken, _powerUptoken, _gamestartToken;
    bool _autoThrottle = false;
    float _frictionSidewaysTimestamp = 0.0f;  // real seconds of the last frame with steering
};

}  // namespace Tarnwick::Vehicle
