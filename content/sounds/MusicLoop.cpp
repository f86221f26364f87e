// The music loop: four bars (A minor, F, C, G) at 120 beats a minute with bass,
// arpeggio and drums. Every note is mixed with wrap-around, so the tails of the last
// bar ring on into the first and the loop has no seam.

#include <cmath>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/RecipeTools.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"

namespace content::sounds {

namespace {

using Wave = Oscillator::Wave;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBeat = 0.5;  // seconds
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

struct Chord {
    int root;           // bass note (MIDI)
    int tones[3];       // arpeggio notes (MIDI)
};
constexpr Chord kChords[kBars] = {
    {45, {69, 72, 76}},  // A minor
    {41, {65, 69, 72}},  // F
    {48, {67, 72, 76}},  // C
    {43, {67, 71, 74}},  // G
};

SoundBuffer Kick() {
    SoundBuffer out(kMusicRate, 0.3);
    Oscillator osc(Wave::Sine, kMusicRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        out[i] = osc.Next(45.0 + 75.0 * std::exp(-t / 0.03)) * std::min(1.0f, t / 0.001f) * std::exp(-t / 0.12f);
    }
    return out;
}

SoundBuffer Snare(NoiseSource& noise) {
    SoundBuffer out(kMusicRate, 0.25);
    BiquadFilter snap(BiquadFilter::Type::HighPass, 1000.0f, 0.7f, kMusicRate);
    Oscillator body(Wave::Sine, kMusicRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const float attack = std::min(1.0f, t / 0.001f);
        out[i] = attack * (0.7f * snap.Process(noise.Next()) * std::exp(-t / 0.08f) +
                           0.5f * body.Next(190.0) * std::exp(-t / 0.05f));
    }
    return out;
}

SoundBuffer HiHat(NoiseSource& noise) {
    SoundBuffer out(kMusicRate, 0.08);
    BiquadFilter shimmer(BiquadFilter::Type::HighPass, 7000.0f, 0.7f, kMusicRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        out[i] = shimmer.Process(noise.Next()) * std::min(1.0f, t / 0.0005f) * std::exp(-t / 0.02f);
    }
    return out;
}

SoundBuffer Bass(int note) {
    const Envelope env = Envelope::ADSR(0.005f, 0.1f, 0.6f, 0.06f, 2.0f);
    SoundBuffer out = Note(kMusicRate, Wave::Square, NoteHz(note), env, 0.2f);
    BiquadFilter warm(BiquadFilter::Type::LowPass, 700.0f, 1.0f, kMusicRate);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = warm.Process(out[i]);
    return out;
}

}  // namespace

std::unique_ptr<engine::AudioClip> MusicLoop() {
    SoundBuffer loop(kMusicRate, kBars * kBeatsPerBar * kBeat);
    NoiseSource noise(81);
    const SoundBuffer kick = Kick();
    const Envelope pluck = Envelope::ADSR(0.004f, 0.08f, 0.3f, 0.12f, 2.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        const double barStart = bar * kBeatsPerBar * kBeat;
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0) loop.MixWrapped(kick, at, 0.9f);
            else loop.MixWrapped(Snare(noise), at, 0.45f);
            for (int half = 0; half < 2; ++half) {
                const double eighth = at + half * kBeat / 2;
                loop.MixWrapped(HiHat(noise), eighth, half ? 0.12f : 0.2f);
                // Bass on the eighths: root, root, octave, root.
                const int bassNote = chord.root + ((beat * 2 + half) % 4 == 2 ? 12 : 0);
                loop.MixWrapped(Bass(bassNote), eighth, 0.35f);
            }
            // Arpeggio on the sixteenths, up and back down the chord.
            static constexpr int kPattern[4] = {0, 1, 2, 1};
            for (int s = 0; s < 4; ++s) {
                const int note = chord.tones[kPattern[s]] + (beat == 3 && s == 2 ? 12 : 0);
                loop.MixWrapped(Note(kMusicRate, Wave::Triangle, NoteHz(note), pluck, 0.08f), at + s * kBeat / 4, 0.14f);
            }
        }
    }
    // A slow swell over the whole loop, periodic with it, keeps the bars from sounding stamped out.
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double phase = static_cast<double>(i) / static_cast<double>(loop.size());
        loop[i] *= static_cast<float>(0.92 + 0.08 * std::cos(kTwoPi * phase));
    }
    return FinishLoop(loop, "MusicLoop", 0.75f);
}

}  // namespace content::sounds
