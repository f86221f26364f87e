/*
 * Each frame compares the car body's velocity with the wheel's own rotation and the slip values of
 * its ground contact, then decides whether the wheel is skidding. FixedUpdate only stamps the time
 * of the physics step, which LateUpdate needs to place marks between steps. The index of the
 * newest mark carries the state from frame to frame: it is handed back to extend a strip, and the
 * skidding flag is derived from it.
 */
#include "game/vehicle/WheelSkid.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/vehicle/Skidmarks.h"

using Tarnwick::Common;

void WheelSkid::Awake() {
    try {
        if (engine::GameObject* controller = engine::GameObject::FindWithTag(Common::TAG_SKIDMARKS_CONTROLLER)) {
            skidmarksController = controller->GetComponent<Skidmarks>();
        }
        _wheelCollider = GetComponent<engine::WheelCollider>();
    } catch (const std::exception& error) {
        engine::services::CrashReport::LogException(error, "WheelSkid.Awake");
    }
    _lastFixedUpdateTime = engine::Time::time();
}

void WheelSkid::FixedUpdate() { _lastFixedUpdateTime = engine::Time::time(); }

void WheelSkid::PublishDrift(bool start) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->Messenger().Publish(
            Tarnwick::Messages::DriftMessageSimple(this, start ? Common::Drift::Start : Common::Drift::End));
    }
}

void WheelSkid::LateUpdate() {
    if (!transform()->parent()) return;  // torn off the car
    engine::WheelCollider* wheel = _wheelCollider.Get();
    engine::Rigidbody* body = vehicleRigidBody.Get();
    if (!wheel || !body) return;

    if (!wheel->GetGroundHit(_wheelHitInfo)) {
        _lastSkid = -1;
        _isGrounded = false;
        // The flag still holds the previous frame's result here, so the end must be published
        // before it is recomputed from the reset index.
        if (_isSkidding) PublishDrift(false);
        _isSkidding = _lastSkid > 4;
        return;
    }
    _isGrounded = true;

    const glm::vec3 velocity = body->velocity();
    const float lateral = std::fabs(transform()->InverseTransformDirection(velocity).x);
    // Converts revolutions per minute to rim speed in m/s: a 0.3 m wheel at 600 rpm turns at 62.8
    // rad/s, giving about 18.8 m/s.
    const float wheelSpeed = wheel->radius() * (2.0f * engine::Mathf::PI * wheel->rpm() / 60.0f);
    const float forward = glm::dot(velocity, transform()->forward());
    // Wheel spin only counts below 10 m/s of forward speed, where it shows.
    const float spin = std::max(0.0f, (10.0f - std::fabs(forward)) * std::fabs(forward - wheelSpeed) *
                                          WHEEL_SLIP_MULTIPLIER);
    // With 4 m/s forward and a rim speed of 6, spin is (10 - 4) * 2 * 10 = 120; at 12 m/s the
    // first factor is negative and spin is 0.
    const float skidTotal = lateral + spin;

    const bool sliding = std::fabs(_wheelHitInfo.sidewaysSlip) > SIDEWAYS_SLIP_LIMIT;
    const bool slipping = std::fabs(_wheelHitInfo.forwardSlip) > FORWARD_SLIP_LIMIT;
    if (skidTotal >= SKID_FX_SPEED && (sliding || slipping)) {
        const float intensity = engine::Mathf::Clamp01(skidTotal / MAX_SKID_INTENSITY);
        // The contact is from the last physics step; carry it on to where the wheel is now.
        const glm::vec3 point =
            _wheelHitInfo.point + velocity * (engine::Time::time() - _lastFixedUpdateTime);
        if (Skidmarks* marks = skidmarksController.Get()) {
            // Passing the previous index continues the strip, while -1 begins a new one. Without a
            // controller the index stays -1, so the wheel never counts as skidding.
            _lastSkid = marks->AddSkidMark(point, _wheelHitInfo.normal, intensity, _lastSkid, SKID_WIDTH);
        }
        if (sliding && !_isSkidding) PublishDrift(true);
    } else {
        _lastSkid = -1;
        if (_isSkidding) PublishDrift(false);
    }
    // Assigned last because the start and end checks above compare against the previous frame.
    _isSkidding = _lastSkid > 4;
}
