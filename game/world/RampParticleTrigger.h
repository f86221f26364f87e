#pragma once
// A trigger that fires a ramp's particle effects and its sound when anything enters it,
// at most once a second.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

class RampParticleTrigger : public engine::Behaviour {
public:
    bool canTrigger = true;                             // the effects may fire
    std::vector<engine::ParticleSystem*> particleSystems;  // gathered before the first frame

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Shoot();
};
