#pragma once
// Owns the car's axle list and watches how the wheels touch the world. Each physics step
// it can push the two wheels of an axle against each other like an anti-roll bar, marks
// an axle dead once both its wheels are torn off, publishes every change of which wheels
// are off the ground (WheelsOffGroundMessage) and orders the car killed once some axles
// are dead and others are not.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/Common.h"

namespace Tarnwick::Vehicle {

class AntiRollBar : public engine::Behaviour {
public:
    // One axle of the car, also driven by the vehicle controller.
    struct Axle {
        engine::Ref<engine::WheelCollider> wheelLeft;
        engine::Ref<engine::WheelCollider> wheelRight;
        float antiRollForce = 5000.0f;  // newtons for a full difference in suspension travel
        bool Alive = true;              // cleared once both wheels are off the car; never set again
        bool Motor = false;             // receives the drive torque
        bool Steering = false;          // its wheels steer
    };

    std::vector<Axle> axles;  // front axle first, rear axle last
    Common::WheelOffGround lastWheelState = Common::WheelOffGround::None;  // the last state published
    bool UseAxleForces = false;  // apply the anti-roll forces

    // A wheel is on the car while it exists and its object still has a parent.
    static bool IsAttached(const engine::WheelCollider* wheel);

    // Which state four wheel flags give (true = off the ground), first match wins.
    static Common::WheelOffGround StateFor(bool frontLeftOff, bool frontRightOff, bool rearLeftOff, bool rearRightOff);

    void Start() override;
    void FixedUpdate() override;

private:
    void ApplyAxleForces(const Axle& axle);
    void PublishWheelState();
    void KillTest();
    glm::vec3 CarPosition() const;

    engine::Ref<engine::Rigidbody> _carRigidBody;
};

}  // namespace Tarnwick::Vehicle
