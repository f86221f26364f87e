#pragma once
// The skid detector on each wheel of the player's car. After every frame it measures
// how much the wheel slides over the ground (sideways speed plus wheel spin at low
// speed), lays skid marks into the scene's shared Skidmarks while it slides, and
// announces the start and end of a sideways slide as DriftMessageSimple. The drifter
// reads IsSkidding and IsGrounded.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelHit.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

class Skidmarks;

class WheelSkid : public engine::Behaviour {
public:
    static constexpr float SKID_FX_SPEED = 0.5f;          // skid amount (m/s) that lays a mark
    static constexpr float MAX_SKID_INTENSITY = 20.0f;    // skid amount (m/s) of a fully dark mark
    static constexpr float WHEEL_SLIP_MULTIPLIER = 10.0f; // weight of wheel spin against ground speed
    static constexpr float SKID_WIDTH = 0.1f;             // metres across a mark
    static constexpr float SIDEWAYS_SLIP_LIMIT = 0.5f;    // |sideways slip| of a slide
    static constexpr float FORWARD_SLIP_LIMIT = 0.98f;    // |forward slip| of a spin or lock

    engine::Ref<engine::Rigidbody> vehicleRigidBody;  // the car body; set in the scene
    engine::Ref<Skidmarks> skidmarksController;       // found when created

    // True while the wheel lays a continuing strip (its newest mark sits past ring
    // position 4).
    bool IsSkidding() const { return _isSkidding; }
    // True while the wheel touches the ground.
    bool IsGrounded() const { return _isGrounded; }
    void SetIsGrounded(bool value) { _isGrounded = value; }

    // Index of the wheel's newest mark, -1 while no strip is being laid.
    int lastSkid() const { return _lastSkid; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void PublishDrift(bool start);

    bool _isSkidding = false;
    bool _isGrounded = false;
    engine::Ref<engine::WheelCollider> _wheelCollider;
    engine::WheelHit _wheelHitInfo;
    int _lastSkid = -1;
    float _lastFixedUpdateTime = 0.0f;  // game seconds of the last physics step
};
