#pragma once
// A short-lived puff object (smoke, dust) that removes itself DelayTime seconds of game
// time after it starts.

#include "engine/core/Routine.h"
#include "game/core/MonoBase.h"

class CarPuffDelay : public MonoBase {
public:
    float DelayTime = 1.0f;  // seconds of game time before the object goes

    void Start() override;

private:
    engine::Routine RemoveLater(float delay);
};
