#include "content/world/BridgeHingeDrive.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/HingeJoint.h"

namespace content::world {

void BridgeHingeDrive::Start() { _hinge = gameObject()->GetComponent<engine::HingeJoint>(); }

void BridgeHingeDrive::FixedUpdate() {
    engine::HingeJoint* hinge = _hinge.Get();
    engine::Transform* drive = Drive.Get();
    if (!hinge || !drive) return;
    float tilt = engine::Rotation::EulerAngles(drive->rotation()).x;
    if (tilt > 180.0f) tilt -= 360.0f;
    engine::JointSpring spring = hinge->spring();
    // A new target rebuilds the constraint, so it moves in half-degree steps; the
    // damped spring smooths them out.
    if (std::abs(spring.targetPosition - tilt) < kTargetStep) return;
    spring.targetPosition = tilt;
    hinge->SetSpring(spring);
}

}  // namespace content::world
