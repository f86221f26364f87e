#pragma once
// A trigger volume at one end of a loop-the-loop: announces that it was passed, with the
// kind of end it marks, at most once every 0.8 s however many of the car's colliders
// pass through it.

#include "engine/core/Behaviour.h"
#include "game/core/Common.h"

namespace Tarnwick::Terrain {

class LoopTheLoopTrigger : public engine::Behaviour {
public:
    bool canSend = true;  // the trigger may announce a pass
    Common::RampLoopType TriggerType = Common::RampLoopType::None;  // LoopStartEnter or LoopEndEnter

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Rearm();
};

}  // namespace Tarnwick::Terrain
