/*
 * Holds the master volume, which AudioSystem reads every frame, and keeps the listener on that
 * system's list while it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
float g_masterVolume = 1.0f;
}

float AudioListener::volume() { return g_masterVolume; }

void AudioListener::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    g_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() { AudioSystem::Ensure().Register(*this); }

void AudioListener::OnDisable() {
    // Current, not Ensure: shutting down must not install a new audio system.
    if (AudioSystem* system = AudioSystem::Current()) system->Unregister(*this);
}

void AudioListener::OnDestroy() {
    if (AudioSystem* system = AudioSystem::Current()) system->Unregister(*this);
}

}  // namespace engine
