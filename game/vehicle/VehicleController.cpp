/*
 * Runs the car from start to destruction in three rhythms. Start collects the wheels, brakes them
 * and subscribes to messages, and a coroutine releases the car shortly after the run begins. In a
 * running game, Update measures speed, turns input into _throttle and _steering, then sets steer
 * angles, friction and torque from them, so its steps depend on their order. FixedUpdate
 * separately cancels yaw while nobody steers. Message handlers and RequestReverse merely set flags
 * that the next frame reads, and torn-off wheels are skipped when steering and in the ground
 * check.
 */
#include "game/vehicle/VehicleController.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/vehicle/AntiRollBar.h"
#include "game/vehicle/VehicleBody.h"

namespace Tarnwick::Vehicle {

using namespace Tarnwick::Messages;
using engine::Mathf::Lerp;

namespace {

// A missing GameManager counts as not running, so callers that get true may use Instance() without
// a null check, as Update does.
bool GameIsRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running;
}

bool IsPhone() {
    const auto platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// Tags the object and, by recursion, its whole subtree. FrontCollider relies on this to tell the
// car's own parts from scenery.
void TagHierarchy(engine::GameObject& object, const std::string& tag) {
    object.SetTag(tag);
    for (engine::Transform* child : object.transform()->children()) TagHierarchy(*child->gameObject(), tag);
}

// Each friction curve is read, changed and written back, so its other parameters keep their
// values.
void SetStiffness(engine::WheelCollider& wheel, float forward, float sideways) {
    engine::WheelFrictionCurve f = wheel.forwardFriction();
    f.stiffness = forward;
    wheel.SetForwardFriction(f);
    engine::WheelFrictionCurve s = wheel.sidewaysFriction();
    s.stiffness = sideways;
    wheel.SetSidewaysFriction(s);
}

}  // namespace

bool VehicleController::IsAttached(const engine::WheelCollider* wheel) { return AntiRollBar::IsAttached(wheel); }

// The lower bound keeps the blend factor in Steer above zero; at 0 the wheels would never move
// towards their target angle.
void VehicleController::SetSteeringSpeed(float value) { _steeringSpeed = engine::Mathf::Clamp(value, 0.001f, 1.0f); }

void VehicleController::SetSteering(float value) { _steering = engine::Mathf::Clamp(value, -1.0f, 1.0f); }

// The first call in a frame does the work and later calls return the stored answer, even if a
// wheel has changed since. One attached wheel that is disabled or in the air is enough for false.
bool VehicleController::IsGrounded() {
    const int frame = engine::Time::frameCount();
    if (_lastGroundCheck == frame) return _isGrounded;
    _lastGroundCheck = frame;
    bool grounded = true;
    for (const auto& ref : wheels) {
        engine::WheelCollider* wheel = ref.Get();
        if (!IsAttached(wheel)) continue;  // torn off: no longer part of the car
        if (!wheel->isActiveAndEnabled() || !wheel->isGrounded()) {
            grounded = false;
            break;
        }
    }
    _isGrounded = grounded;
    return _isGrounded;
}

bool VehicleController::IsDamaged() const {
    if (!GameIsRunning()) return true;
    const VehicleBody* body = GetComponentInChildren<VehicleBody>();
    return !body || body->IsDamaged();
}

// FrontCollider may ask again on each physics step of a contact. Without the guard each request
// would start its own timer, and the earliest to finish would end the reverse for them all.
void VehicleController::RequestReverse() {
    if (_requestReverse) return;
    _requestReverse = true;
    StartCoroutine(StopReverse(1.0f));
}

void VehicleController::ResetPosition() {
    transform()->SetPositionAndRotation(_spawnPosition, _spawnRotation);
    // Without clearing both velocities the car would carry its old momentum away from the spawn
    // pose.
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

float VehicleController::GetInput(const std::string& axisName) const {
    return GameIsRunning() ? engine::Input::GetAxis(axisName) : 0.0f;
}

// ---- messages

void VehicleController::handleButtonMessage(const ButtonEventMessage& message) {
    if (!GameIsRunning()) return;
    const Common::ButtonType button = message.Content();
    // Other buttons are ignored so that pressing one doesn't overwrite the held turn direction.
    if (button == Common::ButtonType::None || button == Common::ButtonType::Left ||
        button == Common::ButtonType::Right) {
        TurnWheelState = button;
    }
}

void VehicleController::handlePowerUpMessage(const PowerUpMessage& message) {
    if (!GameIsRunning()) return;
    switch (message.Content().Type) {
        // No timer runs here: the boost lasts until a BoostEnd message arrives.
        case Common::PowerUpType::Boost: _boostSpeedEnabled = true; break;
        case Common::PowerUpType::BoostEnd: _boostSpeedEnabled = false; break;
        default: break;
    }
}

void VehicleController::handleGameMessage(const GamestartMessage&) { StartCoroutine(StartSequence()); }

// ---- lifecycle

void VehicleController::Start() {
    TagHierarchy(*gameObject(), Common::TAG_PLAYER);

    antiRollBar = GetComponent<AntiRollBar>();
    _rigidBody = GetComponent<engine::Rigidbody>();
    _spawnPosition = transform()->position();
    _spawnRotation = transform()->rotation();

    // With an anti-roll bar, its axles replace whatever wheel lists were there. A wheel of a
    // non-steering axle goes into _driveWheel whether or not the axle's Motor flag is set.
    if (AntiRollBar* bar = antiRollBar.Get()) {
        wheels.clear();
        _turnWheel.clear();
        _driveWheel.clear();
        for (const AntiRollBar::Axle& axle : bar->axles) {
            for (const auto& wheel : {axle.wheelLeft, axle.wheelRight}) {
                wheels.push_back(wheel);
                (axle.Steering ? _turnWheel : _driveWheel).push_back(wheel);
            }
        }
    }

    _handbrake = true;
    for (const auto& ref : wheels) {
        engine::WheelCollider* wheel = ref.Get();
        if (!IsAttached(wheel)) continue;
        // A touch of torque keeps the wheel solver awake while the brake holds.
        wheel->SetMotorTorque(0.0001f);
        wheel->SetBrakeTorque(_handbrakeForce);
    }

    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    auto& messenger = manager->Messenger();
    // The handlers capture a Ref instead of a raw this and test it on each message, so a message
    // that finds the car gone does nothing.
    engine::Ref<VehicleController> self(this);
    _turnWheelToken = messenger.Subscribe<ButtonEventMessage>([self](const ButtonEventMessage& m) {
        if (VehicleController* c = self.Get()) c->handleButtonMessage(m);
    });
    _powerUptoken = messenger.Subscribe<PowerUpMessage>([self](const PowerUpMessage& m) {
        if (VehicleController* c = self.Get()) c->handlePowerUpMessage(m);
    });
    // A car created in the middle of a run can't count on another GamestartMessage, so it begins
    // its start sequence directly.
    if (manager->GameState() == GameManager::GameStates::Running) {
        StartCoroutine(StartSequence());
    } else {
        _gamestartToken = messenger.Subscribe<GamestartMessage>([self](const GamestartMessage& m) {
            if (VehicleController* c = self.Get()) c->handleGameMessage(m);
        });
    }
}

void VehicleController::OnEnable() {
    for (const auto& ref : wheels) {
        engine::WheelCollider* wheel = ref.Get();
        if (IsAttached(wheel)) wheel->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    }
}

void VehicleController::OnDestroy() {
    // The hub outlives a car replaced at a repair power-up; its handlers must not.
    for (Token* token : {&_turnWheelToken, &_powerUptoken, &_gamestartToken}) {
        // A token may be empty: _gamestartToken is set only when the car starts outside a run.
        if (*token) (*token)->Dispose();
        token->reset();
    }
}

engine::Routine VehicleController::StartSequence() {
    auto first = engine::WaitForSeconds{0.1f};
    co_await first;
    if (engine::GameObject* stabilizer = Stabilizer.Get()) {
        stabilizer->SetActive(false);
        engine::Destroy(stabilizer);
    }
    // Lets the exhaust smoke in UpdateExhaust. The brake torque on the wheels is cleared by
    // DriveAxles, which doesn't read this flag.
    _handbrake = false;
    auto second = engine::WaitForSeconds{0.1f};
    co_await second;
    if (engine::Application::platform() == engine::RuntimePlatform::Android) _autoThrottle = true;
}

engine::Routine VehicleController::StopReverse(float delay) {
    auto wait = engine::WaitForSeconds{delay};
    co_await wait;
    _requestReverse = false;
    // With an empty ThrottleInput and no auto throttle, ReadInput leaves _throttle alone, so the
    // -1 of the reverse would otherwise stay.
    _throttle = 1;
}

// ---- each frame

void VehicleController::Update() {
    // Comes before the running check, so the smoke keeps adjusting outside a run too.
    UpdateExhaust();
    if (!GameIsRunning()) return;

    // Metres per second to km/h: 10 m/s gives 36. Being a length, it is positive in reverse as
    // well; BackwardKmh supplies the direction.
    if (engine::Rigidbody* body = _rigidBody.Get()) _speed = glm::length(body->velocity()) * 3.6f;
    GameManager::Instance()->Messenger().Publish(SpeedMessage(this, static_cast<int>(_speed)));

    float turn = 0.0f;
    if (_isPlayer) ReadInput(turn);
    Steer(turn);
    const float driveTorque = DriveTorque();
    UpdateFriction(turn);
    DriveAxles(driveTorque);

    if (engine::Rigidbody* body = _rigidBody.Get()) {
        // Pushes along the car's own down axis, not the world's, so on a slope it still presses
        // into the road. At 72 km/h and a _downforce of 1 the force is 72.
        body->AddForce(-transform()->up() * _speed * _downforce);
    }
}

// The rate closes a tenth of the gap each frame: from 30 at full throttle it goes to 37, then
// 43.3. Reverse gives -150, which clamps to 30.
void VehicleController::UpdateExhaust() {
    for (const auto& ref : ExhaustParticles) {
        engine::ParticleSystem* exhaust = ref.Get();
        if (!exhaust) continue;
        if (!exhaust->isPlaying()) exhaust->Play();
        float& rate = exhaust->emission().rateOverTime;
        if (_handbrake) {
            rate = 0.0f;
        } else {
            // Settles at 100 particles a second at full throttle, 30 otherwise.
            rate = Lerp(rate, engine::Mathf::Clamp(static_cast<float>(_throttle) * 150.0f, 30.0f, 100.0f), 0.1f);
        }
    }
}

void VehicleController::ReadInput(float& turn) {
    // Only a fully pressed axis moves the car.
    if (!ThrottleInput.empty()) _throttle = static_cast<int>(GetInput(ThrottleInput));
    // Later lines win: auto throttle overrides the axis, and a requested reverse overrides both.
    if (_autoThrottle) _throttle = 1;
    if (_requestReverse) _throttle = -1;

    turn = GetInput(TurnInput);
    if (IsPhone()) {
        switch (TurnWheelState) {
            case Common::ButtonType::Left: turn = -1.0f; break;
            case Common::ButtonType::Right: turn = 1.0f; break;
            default: turn = 0.0f; break;
        }
    } else {
        // Snaps the axis to full lock or straight: 0.05 gives 0 and 0.4 gives 1. Steer and
        // UpdateFriction count on turn being exactly -1, 0 or 1.
        turn = turn < -0.1f ? -1.0f : (turn > 0.1f ? 1.0f : 0.0f);
    }

    if (Common::Config::UseHardSteering) {
        _steering = turn * _steeringAngle;
    } else {
        _steering = TurnInputCurve.Evaluate(turn) * _steeringAngle;
    }
}

void VehicleController::Steer(float turn) {
    // Straightening is much quicker than turning in.
    const float factor = static_cast<int>(turn) != 0 ? _steeringSpeed : _steeringSpeed * 50.0f;
    for (const auto& ref : _turnWheel) {
        engine::WheelCollider* wheel = ref.Get();
        if (!IsAttached(wheel)) continue;
        if (Common::Config::UseHardSteering) {
            wheel->SetSteerAngle(_steering);
        } else {
            // Moves a fraction of the remaining angle each frame: with a factor of 0.2 and a
            // target of 30 degrees, a straight wheel goes to 6, then 10.8.
            wheel->SetSteerAngle(Lerp(wheel->steerAngle(), _steering, factor));
        }
    }
}

// Projects the velocity on the car's forward axis, so sideways sliding adds nothing.
float VehicleController::BackwardKmh() const {
    const engine::Rigidbody* body = _rigidBody.Get();
    return body ? -glm::dot(body->velocity(), transform()->forward()) * 3.6f : 0.0f;
}

float VehicleController::DriveTorque() const {
    // Returns before the boost is added, so a boosted car gets no torque without throttle.
    if (_throttle == 0) return 0.0f;
    // A car whose every axle steers has no drive wheels to share the torque among; it
    // then goes whole to each driven wheel instead of dividing by zero.
    const float shares = _driveWheel.empty() ? 1.0f : static_cast<float>(_driveWheel.size());
    // The result is per wheel: at a standstill with default values and two drive wheels, 16 * 200
    // * 1 / 2 = 1600. In reverse the easing below halves it at 25 km/h backwards, as (30 - 25) /
    // 10 = 0.5.
    float torque = _differentialGearing * _motorTorque.Evaluate(_speed) * static_cast<float>(_throttle) / shares;
    // Eased off over the last 10 km/h below the reverse top speed, so it levels out there.
    if (_throttle < 0) torque *= engine::Mathf::Clamp((ReverseTopSpeed - BackwardKmh()) / 10.0f, 0.0f, 1.0f);
    // The boost pushes forward even while reversing.
    if (_boostSpeedEnabled) torque += _boostCurve.Evaluate(_speed);
    // The boost is added after the sharing and easing, whole for each wheel: at a standstill the
    // 1600 becomes 7600, and -1600 in reverse becomes 4400.
    return torque;
}

void VehicleController::UpdateFriction(float turn) {
    const float now = engine::Time::realtimeSinceStartup();
    const float forward = WheelStiffness.Evaluate(_speed);
    float sideways;
    if (turn != 0.0f) {
        _frictionSidewaysTimestamp = now;
        sideways = WheelSidewaysStiffness.Evaluate(_speed);
    } else if (now - _frictionSidewaysTimestamp < 3.0f) {
        sideways = WheelSidewaysStiffness.Evaluate(_speed);
    } else {
        // After three real seconds without steering, the sideways grip takes its standstill value,
        // 3 on the default curve, whatever the speed.
        sideways = WheelSidewaysStiffness.Evaluate(0.0f);
    }
    for (const auto& ref : _driveWheel) {
        if (engine::WheelCollider* wheel = ref.Get()) SetStiffness(*wheel, forward, sideways);
    }
}

void VehicleController::DriveAxles(float driveTorque) {
    AntiRollBar* bar = antiRollBar.Get();
    if (!bar) return;
    for (const AntiRollBar::Axle& axle : bar->axles) {
        // Axles still alive have their brake torque cleared below, which ends the hold set in
        // Start on the first running frame.
        if (!axle.Alive) continue;  // a dead axle keeps what it had
        for (engine::WheelCollider* wheel : {axle.wheelLeft.Get(), axle.wheelRight.Get()}) {
            if (!wheel) continue;
            wheel->SetBrakeTorque(0.0f);
            // Motor decides who is driven, while DriveTorque divides by the wheels of non-steering
            // axles; changing either flag on an axle alters the total torque.
            wheel->SetMotorTorque(axle.Motor ? driveTorque : 0.0f);
        }
    }
}

// ---- each physics step

void VehicleController::FixedUpdate() {
    // Yaw hold: the car never keeps turning about the vertical unless the player steers;
    // rolls and pitches are untouched.
    engine::Rigidbody* body = _rigidBody.Get();
    if (!body) return;
    // Reads 0 outside a run, so away from phones the yaw hold also applies then.
    const float axis = GetInput(TurnInput);
    bool hold;
    if (IsPhone()) {
        if (TurnWheelState == Common::ButtonType::Left || TurnWheelState == Common::ButtonType::Right) {
            hold = false;
        } else if (TurnWheelState == Common::ButtonType::None) {
            hold = true;
        } else {
            // The button handler stores just None, Left and Right, but TurnWheelState is public;
            // for another value the axis decides, and anything short of full deflection holds.
            hold = static_cast<int>(axis) == 0;
        }
    } else {
        // The same dead zone as in ReadInput; if the two differed, the hold could fight a turn the
        // wheels are making.
        hold = axis >= -0.1f && axis <= 0.1f;
    }
    if (!hold) return;
    glm::vec3 spin = body->angularVelocity();
    spin.y = 0.0f;
    body->SetAngularVelocity(spin);
}

}  // namespace Tarnwick::Vehicle
