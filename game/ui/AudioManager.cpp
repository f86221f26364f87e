/*
 * The Random methods pick a clip from their own list, and PlayAudioClip publishes a clip on the
 * game manager's hub instead of playing it here. Awake and OnDestroy keep _instance pointing at
 * one manager.
 */
#include "game/ui/AudioManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"

namespace {
engine::AudioClip* Pick(const std::vector<engine::AudioClip*>& clips) {
    // An empty list has no index to draw; the null returned is ignored by PlayAudioClip, so the
    // result can be passed on unchecked.
    if (clips.empty()) return nullptr;
    // The upper bound must be exclusive: three clips need an index from 0 to 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

engine::AudioClip* AudioManager::RandomJumpClip() const { return Pick(JumpClips); }
engine::AudioClip* AudioManager::RandomButtonClip() const { return Pick(ButtonClips); }
engine::AudioClip* AudioManager::RandomAutomaticCarClip() const { return Pick(AutomaticCarClips); }
engine::AudioClip* AudioManager::RandomAutomaticBoatClip() const { return Pick(AutomaticBoatClips); }

void AudioManager::PlayAudioClip(const engine::Object* sender, engine::AudioClip* clip) {
    if (!clip) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    Tarnwick::AudioSourceMessageBody body;
    body.type = Tarnwick::Common::AudioSourceMessageType::None;
    body.audioClip = clip;
    manager->Messenger().Publish(Tarnwick::AudioSourceMessage(sender, body));
}

void AudioManager::PlayAudioClip(engine::AudioClip* clip) { PlayAudioClip(this, clip); }

void AudioManager::Awake() {
    // A second manager destroys its own game object and returns, leaving _instance on the first.
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void AudioManager::OnDestroy() {
    // The test matters when a duplicate is destroyed: it must not clear the pointer to the manager
    // still in use.
    if (_instance == this) _instance = nullptr;
}
