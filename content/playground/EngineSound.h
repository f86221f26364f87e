#pragma once
// The playground car's engine note: the catalogue's engine loop on an AudioSource of
// the car, its pitch rising with the car's speed (no gears) and a little with the
// throttle, louder while the throttle is down.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace playground {

class PlaygroundDriver;

class EngineSound final : public engine::Behaviour {
public:
    float idlePitch = 0.7f;       // playback rate at a standstill
    float topPitch = 2.0f;        // playback rate at the driver's top speed
    float throttlePitch = 0.12f;  // added at full throttle
    float idleVolume = 0.3f;      // 0..1
    float throttleVolume = 0.6f;  // 0..1, at full throttle

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> _source;
    engine::Ref<PlaygroundDriver> _driver;
};

}  // namespace playground
