/*
 * The clip currently set on the audio source serves as the state: none or the stop clip means the
 * engine has yet to start, and the rolling clip means pitch control applies. Update moves through
 * these states every frame from the hand brake, the game state and whether the source is playing.
 * The message handler only stops the source on a pause, and Update finds it silent and picks the
 * rolling loop once the game is running.
 */
#include "game/vehicle/EngineSoundManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/vehicle/VehicleController.h"

namespace Tarnwick::Vehicle {

using States = GameManager::GameStates;

float EngineSoundManager::TargetPitch(float speed) const {
    // With the defaults, 40 km/h gives 0.7 + 40 / 20 = 2.7. FlatoutSpeed must not be zero.
    return MinPitch + std::fabs(speed) / FlatoutSpeed;
}

void EngineSoundManager::Start() {
    _audioSource = GetComponent<engine::AudioSource>();
    _vehicle = GetComponent<VehicleController>();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<EngineSoundManager> self(this);
    _token = manager->Messenger().Subscribe<Messages::ButtonEventMessage>([self](const Messages::ButtonEventMessage& m) {
        if (EngineSoundManager* sound = self.Get()) sound->handleGameMessage(m);
    });
}

void EngineSoundManager::OnDestroy() {
    if (_token) _token->Dispose();
    _token.reset();
}

void EngineSoundManager::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (message.Content() != Common::ButtonType::Pause) return;
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

void EngineSoundManager::Update() {
    engine::AudioSource* source = _audioSource.Get();
    VehicleController* vehicle = _vehicle.Get();
    GameManager* manager = GameManager::Instance();
    if (!source || !vehicle || !manager) return;
    const States state = manager->GameState();

    if (state == States::Dead && !_deadSoundSend) {
        // This latch is not cleared again, so the component sends the stop clip once in its
        // lifetime.
        _deadSoundSend = true;
        if (source->isPlaying()) source->Stop();
        AudioSourceMessageBody body;
        body.audioClip = Stopping.Get();
        manager->Messenger().Publish(AudioSourceMessage(this, body));
    }
    engine::AudioClip* clip = source->clip();
    if (!vehicle->Handbrake() && (clip == nullptr || clip == Stopping.Get())) {
        source->SetClip(Starting.Get());
        source->SetLoop(false);
        source->Play();
        // The source keeps its pitch across clips, so the start clip needs its own normal rate.
        source->SetPitch(1.0f);
    }
    // The loop waits for the start clip to finish. Outside the Running state a silent source stays
    // silent, which keeps the engine quiet after death or during a pause.
    if (!vehicle->Handbrake() && !source->isPlaying() && state == States::Running) {
        source->SetClip(Rolling.Get());
        source->SetLoop(true);
        source->Play();
    }
    if (source->clip() && source->clip() == Rolling.Get() && state == States::Running) {
        // Each frame closes a fraction of the remaining gap: from 0.7 towards 2.7 at 0.05, the
        // first step gives 0.8.
        source->SetPitch(engine::Mathf::Lerp(source->pitch(), TargetPitch(vehicle->Speed()), PitchSpeed));
    }
}

}  // namespace Tarnwick::Vehicle
