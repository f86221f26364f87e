#pragma once
// Drives the rocking bridge's deck on its hinge: every physics step the hinge's spring
// is aimed at the tilt of the drive object that RampBridgeRotator rocks, so the deck is
// a real body on a real axle that follows the rocking, yields a little under a landing
// car and swings back.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class HingeJoint;
class Transform;
}

namespace content::world {

class BridgeHingeDrive : public engine::Behaviour {
public:
    static constexpr float kTargetStep = 0.5f;  // degrees the drive turns before the spring is re-aimed
    engine::Ref<engine::Transform> Drive;  // the object the rotator turns; same pivot and heading as the deck

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::HingeJoint> _hinge;
};

}  // namespace content::world
