#include "game/traffic/AutomaticVehicleAnimationCallback.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tarnwick::AutomaticVehicle {

void AutomaticVehicleAnimationCallback::OnAnimationFinished() {
    // A callback on a root object has nothing above it: it takes only itself away.
    engine::Transform* parent = transform()->parent();
    engine::Destroy(parent ? parent->gameObject() : gameObject());
}

void AutomaticVehicleAnimationCallback::OnAnimationEvent(const std::string& functionName) {
    if (functionName == FinishedEventName) OnAnimationFinished();
}

}  // namespace Tarnwick::AutomaticVehicle
