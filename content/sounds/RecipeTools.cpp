/*
 * Builds notes and bells in a SoundBuffer, sample by sample, from an Oscillator times an Envelope,
 * and turns finished buffers into clips. Note and Bell leave their level as it falls; the two
 * Finish functions set it, changing the caller's buffer in place before the clip is made. Only
 * one-shots are faded.
 */
#include "content/sounds/RecipeTools.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

SoundBuffer Note(int sampleRate, Oscillator::Wave wave, double hz, const Envelope& envelope, float held) {
    SoundBuffer out(sampleRate, envelope.Length(held));
    Oscillator osc(wave, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = osc.Next(hz) * envelope.At(out.TimeOf(i), held);
    return out;
}

SoundBuffer Bell(int sampleRate, double hz, float decay) {
    SoundBuffer out(sampleRate, decay * 1.2);
    struct Partial {
        double ratio;
        float gain;
        float decayShare;
    };
    constexpr float kStruck = 1e9f;  // a struck note is never released: it dies away
    const Partial partials[] = {{1.0, 1.0f, 1.0f}, {2.76, 0.45f, 0.5f}, {5.40, 0.25f, 0.25f}};
    for (const Partial& p : partials) {
        // At 44100 Hz the limit is 19845 Hz, so a 4000 Hz bell loses its 5.40 partial (21600 Hz)
        // but keeps the 2.76 one (11040 Hz).
        if (hz * p.ratio >= 0.45 * sampleRate) continue;  // above what the rate can hold
        Oscillator osc(Oscillator::Wave::Sine, sampleRate);
        const Envelope env = Envelope::Percussive(0.002f, decay * 1.2f * p.decayShare, 3.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += p.gain * osc.Next(hz * p.ratio) * env.At(out.TimeOf(i), kStruck);
        }
    }
    return out;
}

std::unique_ptr<engine::AudioClip> FinishOneShot(SoundBuffer& buffer, const std::string& name, float peak) {
    buffer.Normalize(peak);
    buffer.FadeIn(0.0015);
    buffer.FadeOut(0.01);
    return buffer.ToClip(name);
}

// No fades here: they would dip to silence at each repeat.
std::unique_ptr<engine::AudioClip> FinishLoop(SoundBuffer& buffer, const std::string& name, float peak) {
    buffer.Normalize(peak);
    return buffer.ToClip(name);
}

}  // namespace content::sounds
