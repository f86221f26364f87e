#pragma once
// The engine note of the player's car, on the car's root beside its own audio source:
// a start clip when the hand brake comes off, then a looping rolling clip whose pitch
// follows the car's speed while the game runs, and a stop clip, sent once to the
// interface audio player, when the car dies. Pausing silences it; it starts again by
// itself when the game runs on.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tarnwick::Vehicle {

class VehicleController;

class EngineSoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> Starting;  // played once when the engine starts
    engine::Ref<engine::AudioClip> Rolling;   // looped while driving
    engine::Ref<engine::AudioClip> Stopping;  // sent to the interface player when the car dies
    float FlatoutSpeed = 20.0f;  // km/h that raise the pitch by 1
    float MinPitch = 0.7f;       // playback rate at a standstill
    float PitchSpeed = 0.05f;    // fraction of the way to the target pitch moved each frame

    // The pitch the rolling clip heads for at `speed` km/h (either direction).
    float TargetPitch(float speed) const;

    void handleGameMessage(const Messages::ButtonEventMessage& message);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<VehicleController> _vehicle;
    bool _deadSoundSend = false;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

}  // namespace Tarnwick::Vehicle
