#pragma once
// Owns the background music source. It survives scene reloads so the music plays on
// from one run to the next.

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace Tarnwick {

class BackgrounMusicManager : public engine::Behaviour {
public:
    static BackgrounMusicManager* Instance() { return _instance; }

    engine::AudioSource* audioSource = nullptr;  // the music source on this object

    // Starts the music unless it is already playing (a reload does not restart it).
    void PlayBGM();
    void StopBGM();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline BackgrounMusicManager* _instance = nullptr;
};

}  // namespace Tarnwick
