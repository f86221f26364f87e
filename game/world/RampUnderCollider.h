#pragma once
// The trigger under a raised ramp: driving under it is the "Going under" trick. The first
// exit from the trigger scores (after the trick cool-down); further exits within
// Threshold seconds of the previous one only extend the blocking window.

#include "engine/core/Routine.h"
#include "game/tricks/TrickTextBase.h"

namespace Tarnwick::Terrain {

class RampUnderCollider : public TrickTextBase {
public:
    float Threshold = 3.0f;  // seconds during which further passes do not score again

    bool windowOpen() const { return static_cast<bool>(triggerRoutine); }

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    engine::Routine Window();
    engine::Coroutine triggerRoutine;  // the running blocking window, or none
};

}  // namespace Tarnwick::Terrain
