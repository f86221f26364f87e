#pragma once
// A car wheel: a ray-cast suspension with a spring and a damper, a spinning wheel driven
// by motor and brake torque, and a tyre whose grip follows friction curves. It sits on
// a child object of the car and acts on the nearest Rigidbody among its parents; a
// wheel whose object has been taken off the car (no body above it any more), or that
// is disabled, applies nothing and is not grounded.
//
// Geometry, in the wheel object's frame (Y up, Z forward, X right):
// - the suspension hangs from the mount point `center`; the wheel's centre travels
//   from the mount (fully compressed) down to `suspensionDistance` below it (fully
//   extended). The ray is cast from the mount straight down over
//   suspensionDistance + radius, ignoring the car's own colliders and all triggers.
// - travel t = (distance from the mount to the wheel centre) / suspensionDistance,
//   1 = fully extended. The spring force is
//   spring × (targetPosition − t) × suspensionDistance + damper × compression speed,
//   never pulling (at least 0 N). It pushes the car along the ground's normal at the
//   contact (and the ground back, if it is a body). A bump stop lets the suspension
//   close no further than its remaining travel in a step.
// - steerAngle turns the rolling direction about the wheel's up axis; positive steers
//   to the right.
//
// Slips (the inputs of the friction curves), with the contact point's velocity over the
// ground split into v_f along forwardDir and v_s along sidewaysDir, and the rim speed
// w = angular speed × radius (positive when rolling forward):
// - forwardSlip = (v_f − w) / max(|v_f|, |w|, 1 m/s), in [−1, 1]. Negative when the
//   wheel spins faster than the ground passes (driving, wheelspin: the tyre pushes the
//   car forward), positive when it turns slower (braking, a locked wheel gives +1 while
//   moving forward).
// - sidewaysSlip = v_s / max(|v_f|, 1 m/s): the tangent of the slip angle, positive
//   when the contact patch slides to the wheel's right (the tyre then pushes left).
// The tyre force along each direction is −sign(slip) × curve(|slip|) × stiffness ×
// load. Up to the extremum the grip is solved implicitly (its straight part, against
// the car's, the ground's and the wheel's inertia), so it never overshoots or reverses
// a slip within a step. Its stiffness is taken against the true speed down to 2 cm/s
// (not the 1 m/s floor of the reported slips), and when wheel and ground move slower
// than that a gripping tyre simply holds: a car at rest stays at rest, on a slope too
// when its brakes hold. Past the extremum the tyre slides with the curve's force. The two forces together are limited to the
// larger of the two curves' extremum forces.
//
// Sub-stepping: each physics step the whole vehicle (its springs, gravity and forces,
// its tyres) is solved in stepsBelow sub-steps while the body is slower than
// criticalSpeed (m/s), else in stepsAbove; the settings of the body's first wheel
// apply to all its wheels.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class WheelCollider final : public Collider {
public:
    WheelCollider();
    ~WheelCollider() override;

    const glm::vec3& center() const { return _center; }  // mount point, local metres
    void SetCenter(const glm::vec3& center) { _center = center; }
    float radius() const { return _radius; }  // metres
    void SetRadius(float metres);
    float suspensionDistance() const { return _suspensionDistance; }  // metres of travel
    void SetSuspensionDistance(float metres);
    // spring N/m, damper N·s/m, targetPosition 0..1 (fraction of the travel, 1 = extended).
    const JointSpring& suspensionSpring() const { return _suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    float mass() const { return _mass; }  // kilograms; the wheel's inertia is mass × radius² / 2
    void SetMass(float kilograms);
    float wheelDampingRate() const { return _dampingRate; }  // N·m·s: torque against the spin
    void SetWheelDampingRate(float rate);
    // Height above the contact point (along the wheel's up) where tyre forces act, metres.
    float forceAppPointDistance() const { return _forceAppPointDistance; }
    void SetForceAppPointDistance(float metres) { _forceAppPointDistance = metres; }

    float motorTorque() const { return _motorTorque; }  // N·m, positive drives forward
    void SetMotorTorque(float newtonMetres) { _motorTorque = newtonMetres; }
    float brakeTorque() const { return _brakeTorque; }  // N·m, >= 0; slows the spin, never reverses it
    void SetBrakeTorque(float newtonMetres);
    float steerAngle() const { return _steerAngle; }  // degrees about the wheel's up, positive = right
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }

    const WheelFrictionCurve& forwardFriction() const { return _forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
    const WheelFrictionCurve& sidewaysFriction() const { return _sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }

    void ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove);
    float criticalSpeed() const { return _criticalSpeed; }  // m/s
    int stepsBelow() const { return _stepsBelow; }
    int stepsAbove() const { return _stepsAbove; }

    // State from the last physics step.
    bool isGrounded() const { return _grounded; }
    float rpm() const;  // revolutions per minute, positive rolling forward
    float angularSpeed() const { return _omega; }  // rad/s
    // False (and hit untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre on its suspension and its rotation with steer and spin.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // Suspension travel, 0 (compressed) .. 1 (extended); 1 in the air.
    float travel() const { return _travel; }
    // The body the wheel acts on now, or nullptr.
    Rigidbody* body() const;

    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Engine internal: simulation state written by the physics world.
    struct State {
        Ref<Collider> groundCollider;
        WheelHit hit;
        float spinDegrees = 0.0f;
    };
    State& state() { return _state; }
    void SetSimulated(bool grounded, float travel, float omega) {
        _grounded = grounded;
        _travel = travel;
        _omega = omega;
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _suspensionDistance = 0.3f;
    JointSpring _suspensionSpring{35000.0f, 4500.0f, 0.5f};
    float _mass = 20.0f;
    float _dampingRate = 0.25f;
    float _forceAppPointDistance = 0.0f;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;
    WheelFrictionCurve _forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve _sidewaysFriction = WheelFrictionCurve::Sideways();
    float _criticalSpeed = 5.0f;
    int _stepsBelow = 5;
    int _stepsAbove = 1;
    bool _grounded = false;
    float _travel = 1.0f;
    float _omega = 0.0f;
    State _state;
};

}  // namespace engine
