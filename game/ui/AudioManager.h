#pragma once
// The scene's catalogue of sound clips. Sounds are requested by publishing an
// AudioSourceMessage, which the interface's single sound player plays.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

class AudioManager : public engine::Behaviour {
public:
    static AudioManager* Instance() { return _instance; }

    // Clips set by the scene.
    std::vector<engine::AudioClip*> JumpClips;
    std::vector<engine::AudioClip*> ButtonClips;
    engine::AudioClip* Score = nullptr;
    engine::AudioClip* NewBest = nullptr;  // the end screen of a run that beat the best score
    engine::AudioClip* SuicideTimer = nullptr;
    engine::AudioClip* RepairSpawn = nullptr;
    engine::AudioClip* RampParticles = nullptr;
    engine::AudioClip* PickupCollected = nullptr;
    engine::AudioClip* WaterSplash = nullptr;
    engine::AudioClip* ObstacleExplosion = nullptr;
    std::vector<engine::AudioClip*> AutomaticCarClips;
    std::vector<engine::AudioClip*> AutomaticBoatClips;

    const std::vector<engine::AudioClip*>& CountdownClips() const { return _countdownClips; }
    void SetCountdownClips(std::vector<engine::AudioClip*> clips) { _countdownClips = std::move(clips); }

    // A random entry, or nullptr for an empty list. Every entry can be picked.
    engine::AudioClip* RandomJumpClip() const;
    engine::AudioClip* RandomButtonClip() const;
    engine::AudioClip* RandomAutomaticCarClip() const;
    engine::AudioClip* RandomAutomaticBoatClip() const;

    // Publishes the clip for the interface sound player; a missing clip sends nothing.
    static void PlayAudioClip(const engine::Object* sender, engine::AudioClip* clip);
    void PlayAudioClip(engine::AudioClip* clip);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AudioManager* _instance = nullptr;
    std::vector<engine::AudioClip*> _countdownClips;
};
