#include "game/vehicle/Drifter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DriftMessage.h"
#include "game/vehicle/AntiRollBar.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelSkid.h"

using Tarnwick::Common;
using Tarnwick::Vehicle::AntiRollBar;
using Tarnwick::Vehicle::VehicleController;

namespace {

constexpr float kMinStep = 0.1f;        // metres a drifting step must move to count
constexpr float kMinForce = 1.1f;       // the drift force applies only above this size
constexpr float kYawKick = 0.1f;        // rad/s added per step at full lock
constexpr float kReportDelay = 0.2f;    // seconds a drift may pause and go on as one

bool Skids(const engine::Ref<engine::WheelCollider>& wheel) {
    const engine::WheelCollider* collider = wheel.Get();
    const WheelSkid* skid = collider ? collider->GetComponent<WheelSkid>() : nullptr;
    return skid && skid->IsSkidding();
}

// The drift force without its part along the car's motion. The force grows with the
// car's momentum and is square to the car, so on a car yawed into its slide it would
// also push along the motion: a speed-proportional push that speeds the car up by
// itself, exponentially, the longer it drifts. Only its sideways part bends the path.
glm::vec3 Sideways(const glm::vec3& force, glm::vec3 velocity) {
    velocity.y = 0.0f;
    const float speed = glm::length(velocity);
    if (speed < 1e-3f) return force;
    const glm::vec3 along = velocity / speed;
    return force - along * glm::dot(force, along);
}

}  // namespace

void Drifter::SetDriftIntensity(float value) { _driftIntensity = engine::Mathf::Clamp(value, 0.0f, 2.0f); }

void Drifter::Start() {
    _rigidBody = GetComponent<engine::Rigidbody>();
    _vehicleController = GetComponent<VehicleController>();
    _antiRollBar = GetComponent<AntiRollBar>();
}

bool Drifter::RearSkid() const {
    const AntiRollBar* bar = _antiRollBar.Get();
    if (!bar || bar->axles.empty()) return false;
    const AntiRollBar::Axle& rear = bar->axles.back();
    return Skids(rear.wheelLeft) && Skids(rear.wheelRight);
}

void Drifter::FixedUpdate() {
    engine::Rigidbody* body = _rigidBody.Get();
    VehicleController* vehicle = _vehicleController.Get();
    if (AllowDrift && body && vehicle) {
        const glm::vec3 right = transform()->right();
        glm::vec3 d(-right.x, 0.0f, -right.z);
        if (glm::dot(d, d) > 0.0f) d = glm::normalize(d);
        const float steer = vehicle->SteeringAngle() != 0.0f ? vehicle->Steering() / vehicle->SteeringAngle() : 0.0f;
        if (RearSkid() && vehicle->IsSteering()) d *= body->mass() * vehicle->Speed() / 3.6f * steer;

        if (glm::length(d) > kMinForce && vehicle->Speed() > VehicleSpeed) {
            body->AddForce(Sideways(d, body->velocity()) * _driftIntensity, engine::ForceMode::Force);
            body->AddTorque(transform()->up() * kYawKick * steer * _driftIntensity, engine::ForceMode::VelocityChange);
            const glm::vec3 position = transform()->position();
            if (_lastDriftPosition == glm::vec3(0.0f)) {
                _lastDriftPosition = position;
            } else {
                const float moved = glm::distance(_lastDriftPosition, position);
                if (moved > kMinStep) {
                    StopCoroutine(_report);  // the drift goes on: one report at its end
                    _report = {};
                    _lastDriftPosition = position;
                    _driftState = Common::Drift::Start;
                    _totalDistance += moved;
                } else if (_driftState == Common::Drift::Start) {
                    _driftState = Common::Drift::End;
                }
            }
        } else if (_driftState == Common::Drift::Start) {
            _driftState = Common::Drift::End;
        }
    }
    if (_driftState == Common::Drift::End) {
        _lastDriftPosition = glm::vec3(0.0f);
        _driftState = Common::Drift::None;
        _report = StartCoroutine(Report());
    }
}

Common::Drift Drifter::ReportFor(float metres) const {
    const int whole = static_cast<int>(metres);
    if (whole <= DistanceThreshold) return Common::Drift::None;
    return whole > DistanceThreshold + DistanceDisplay ? Common::Drift::Display : Common::Drift::NoDisplay;
}

engine::Routine Drifter::Report() {
    auto wait = engine::WaitForSeconds{kReportDelay};
    co_await wait;
    const Common::Drift state = ReportFor(_totalDistance);
    if (state != Common::Drift::None) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->Messenger().Publish(Tarnwick::Messages::DriftMessage(this, Tarnwick::Messages::DriftMessageBody(_totalDistance, state)));
        }
    }
    _totalDistance = 0.0f;
    _report = {};
}
