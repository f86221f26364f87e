#pragma once
// Sits on a traffic vehicle's animated child. When the removal animation ends (its
// end event names OnAnimationFinished), the object one level up, the vehicle with
// all its children, is destroyed.

#include <string>

#include "engine/core/Behaviour.h"
#include "game/tricks/IAnimationBase.h"

namespace Tarnwick::AutomaticVehicle {

class AutomaticVehicleAnimationCallback : public engine::Behaviour, public Tarnwick::Interfaces::IAnimationBase {
public:
    static inline const std::string FinishedEventName = "OnAnimationFinished";

    void OnAnimationFinished() override;
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace Tarnwick::AutomaticVehicle
