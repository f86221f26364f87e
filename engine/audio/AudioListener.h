#pragma once
// The ears of the scene, usually on the main camera: placed sounds are heard from its
// position and facing. The master volume is a static of the listener, as in other game
// engines, and applies to every sound whether or not a listener exists.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    // Master volume, 0 (silent) .. 1 (full); clamped. The game sets 0 or 1 from its
    // sound setting. It lasts for the whole program, across runtimes and scenes.
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
