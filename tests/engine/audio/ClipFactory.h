/*
 * Makes mono sine clips in memory so the audio tests need no sound files. The caller owns the
 * returned clip.
 */
#pragma once
// Clips for the audio tests: a sine tone of a given length.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

inline std::unique_ptr<engine::AudioClip> Tone(float seconds, float hz = 440.0f, int frequency = 8000,
                                               const std::string& name = "tone") {
    // Rounding keeps a product that falls just under a whole number from losing a frame. For
    // example, 0.25 s at 8000 Hz gives 2000 frames.
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(i)] =
            0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(frequency));
    }
    return engine::AudioClip::Create(name, std::move(samples), 1, frequency);
}

}  // namespace audiotest
