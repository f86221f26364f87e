/*
 * An entry by any collider starts Shoot, which requests the ramp sound, restarts every particle
 * system found in Start and then holds the trigger closed for one second.
 */
#include "game/world/RampParticleTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Common.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"

void RampParticleTrigger::Start() {
    // The systems live under this object and end with it, so plain pointers stay valid.
    particleSystems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false);
}

void RampParticleTrigger::OnTriggerEnter(engine::Collider&) {
    if (!canTrigger) return;
    // Cleared before the routine starts, so the car's other colliders do not fire a second burst.
    canTrigger = false;
    StartCoroutine(Shoot());
}

engine::Routine RampParticleTrigger::Shoot() {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager or clip the sound is skipped and the particles still fire.
    if (audio && audio->RampParticles) {
        Tarnwick::AudioSourceMessageBody body;
        body.type = Tarnwick::Common::AudioSourceMessageType::None;
        body.audioClip = audio->RampParticles;
        TrickContext::Publish(Tarnwick::AudioSourceMessage(this, body));
    }
    for (engine::ParticleSystem* system : particleSystems) {
        system->Stop();
        system->Play();
        system->emission().enabled = true;
    }
    const engine::WaitForSeconds rest{1.0f};
    co_await rest;
    canTrigger = true;
}
