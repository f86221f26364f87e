/*
 * Holds the two group volumes that AudioSource multiplies into each voice's gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float g_volumes[2] = {1.0f, 1.0f};  // by AudioMixerGroup

float& Slot(AudioMixerGroup group) { return g_volumes[group == AudioMixerGroup::Music ? 1 : 0]; }
}  // namespace

float AudioMixer::volume(AudioMixerGroup group) { return Slot(group); }

void AudioMixer::SetVolume(AudioMixerGroup group, float volume) {
    // NaN would pass through std::clamp unchanged, so it must be stopped here.
    if (!std::isfinite(volume)) return;
    Slot(group) = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
