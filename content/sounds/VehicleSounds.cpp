// Recipes of the car's sounds: engine start, loop and run-down, tyre screech, boost
// and the jump spring.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/RecipeTools.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"

namespace content::sounds {

namespace {

using Wave = Oscillator::Wave;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kIdleHz = 60.0;  // firing tone of the loop; the game pitches it 0.7x .. 3x

// The engine's voice at a firing frequency that may change with time: eight harmonics
// with fixed phases (periodic whenever the frequency is steady), throbbing at half the
// firing rate, over a little low rumble of noise. `level` shapes the loudness.
void EngineVoice(SoundBuffer& out, const std::function<double(float)>& hz, const std::function<float(float)>& level,
                 std::uint32_t seed) {
    constexpr int kHarmonics = 8;
    std::array<float, kHarmonics> sinOffset{}, cosOffset{}, gain{};
    // The seed fixes the phase offsets, so engine start, loop and stop, which all pass 21, share
    // one tone colour.
    NoiseSource pick(seed);
    for (std::size_t k = 0; k < kHarmonics; ++k) {
        const double offset = kTwoPi * (pick.Next() * 0.5 + 0.5);
        sinOffset[k] = static_cast<float>(std::sin(offset));
        cosOffset[k] = static_cast<float>(std::cos(offset));
        // Higher harmonics are weaker: the second gets about 0.54, the eighth about 0.15.
        gain[k] = 1.0f / std::pow(static_cast<float>(k + 1), 0.9f);
    }
    NoiseSource noise(seed + 1);
    BiquadFilter rumble(BiquadFilter::Type::LowPass, 600.0f, 0.7f, out.sampleRate());
    // Not wrapped, because the throb below takes two firing cycles for one period; wrapping at
    // each whole cycle would repeat only the positive half of its sine. The harmonics can use the
    // fraction alone, being whole multiples of the firing rate.
    double cycles = 0.0;  // firing cycles so far
    const double dt = 1.0 / out.sampleRate();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const double base = kTwoPi * (cycles - std::floor(cycles));
        // Harmonic k+1 from harmonic k by the angle-sum rule: two trig calls a sample.
        const float s1 = static_cast<float>(std::sin(base)), c1 = static_cast<float>(std::cos(base));
        float sk = s1, ck = c1, tone = 0.0f;
        for (std::size_t k = 0; k < kHarmonics; ++k) {
            tone += gain[k] * (sk * cosOffset[k] + ck * sinOffset[k]);  // sin(k*base + offset)
            // The old sk is still needed for ck on the next line, hence the temporary.
            const float next = sk * c1 + ck * s1;
            ck = ck * c1 - sk * s1;
            sk = next;
        }
        const float throb = 1.0f + 0.3f * static_cast<float>(std::sin(0.5 * kTwoPi * cycles));
        const float grit = 0.6f * rumble.Process(noise.Next());
        // Added, not assigned: EngineStart has already written the starter motor here.
        out[i] += level(t) * throb * (0.5f * tone + grit);
        // Summing the frequency step by step keeps the phase continuous while hz changes; taking
        // hz(t) * t as the phase would give a wrong pitch during a sweep.
        cycles += hz(t) * dt;
    }
}

}  // namespace

std::unique_ptr<engine::AudioClip> EngineLoop() {
    constexpr double kLoop = 1.0, kOverlap = 0.05;  // 60 whole firing cycles a second
    SoundBuffer out(kEffectsRate, kLoop + kOverlap);
    // In 1.0 s the tone makes 60 cycles and the throb 30, so both meet themselves at the seam; the
    // noise does not, and needs the crossfade.
    EngineVoice(out, [](float) { return kIdleHz; }, [](float) { return 1.0f; }, 21);
    out.FoldIntoLoop(kOverlap);
    return FinishLoop(out, "EngineLoop", 0.8f);
}

std::unique_ptr<engine::AudioClip> EngineStart() {
    SoundBuffer out(kEffectsRate, 1.0);
    // The starter motor: whirring pulses for 0.45 s.
    NoiseSource noise(31);
    BiquadFilter whirr(BiquadFilter::Type::BandPass, 350.0f, 1.5f, kEffectsRate);
    Oscillator motor(Wave::Saw, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        // The fade reaches zero at 0.5 s and would turn negative after it; the starter adds
        // nothing to the rest.
        if (t > 0.5f) break;
        // The absolute value turns 6 Hz into 12 pulses a second, and cubing narrows them.
        const float pulse = std::pow(std::fabs(static_cast<float>(std::sin(kTwoPi * 6.0 * t))), 3.0f);
        const float fade = t < 0.45f ? 1.0f : 1.0f - (t - 0.45f) / 0.05f;
        out[i] += fade * (0.6f * pulse * whirr.Process(noise.Next()) + 0.15f * motor.Next(45.0 + 20.0 * t));
    }
    // The engine catches, revs up and settles at the loop's tone.
    EngineVoice(
        out,
        [](float t) {
            // The pieces meet at their borders: 30 Hz up to 0.45 s, 52.5 Hz at 0.575 s, 75 Hz at
            // 0.7 s, then down to 60 Hz at 1.0 s.
            if (t < 0.45f) return 30.0;
            if (t < 0.7f) return 30.0 + (75.0 - 30.0) * (t - 0.45) / 0.25;
            return 75.0 + (kIdleHz - 75.0) * (t - 0.7) / 0.3;
        },
        [](float t) { return std::clamp((t - 0.42f) / 0.08f, 0.0f, 1.0f); }, 21);
    return FinishOneShot(out, "EngineStart", 0.85f);
}

std::unique_ptr<engine::AudioClip> EngineStop() {
    SoundBuffer out(kEffectsRate, 0.8);
    // The pitch starts at the loop's 60 Hz and falls to about 22 Hz at 0.8 s. The max keeps the
    // base of pow from going negative, which with the exponent 1.5 would yield NaN.
    EngineVoice(
        out, [](float t) { return 18.0 + (kIdleHz - 18.0) * std::exp(-3.0 * t); },
        [](float t) { return std::pow(std::max(0.0f, 1.0f - t / 0.8f), 1.5f); }, 21);
    return FinishOneShot(out, "EngineStop", 0.8f);
}

std::unique_ptr<engine::AudioClip> SkidLoop() {
    constexpr double kLoop = 1.0, kOverlap = 0.08;
    SoundBuffer out(kEffectsRate, kLoop + kOverlap);
    NoiseSource noise(41);
    BiquadFilter screech(BiquadFilter::Type::BandPass, 2200.0f, 3.0f, kEffectsRate);
    BiquadFilter hiss(BiquadFilter::Type::BandPass, 3400.0f, 5.0f, kEffectsRate);
    Oscillator squeal(Wave::Sine, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const float n = noise.Next();
        // Swings between 1615 and 1685 Hz. This 6 Hz wobble and the 3 Hz swell finish whole
        // periods in the 1.0 s loop, so they match at the seam.
        const double wobble = 1650.0 + 35.0 * std::sin(kTwoPi * 6.0 * t);
        const float swell = 1.0f + 0.2f * static_cast<float>(std::sin(kTwoPi * 3.0 * t));
        out[i] = swell * (screech.Process(n) + 0.5f * hiss.Process(n) + 0.12f * squeal.Next(wobble));
    }
    out.FoldIntoLoop(kOverlap);
    return FinishLoop(out, "SkidLoop", 0.7f);
}

std::unique_ptr<engine::AudioClip> BoostWhoosh() {
    SoundBuffer out(kEffectsRate, 1.0);
    NoiseSource noise(51);
    BiquadFilter air(BiquadFilter::Type::BandPass, 300.0f, 1.2f, kEffectsRate);
    Oscillator rise(Wave::Sine, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        // Retuning every 32 samples, about 0.7 ms, spares a pow and a filter update on each
        // sample.
        if (i % 32 == 0) {
            // Equal times give equal ratios: 300 Hz at 0 s, about 1025 Hz at 0.25 s, 3500 Hz at
            // 0.5 s, then down towards 900 Hz.
            const float cutoff = t < 0.5f ? 300.0f * std::pow(3500.0f / 300.0f, t / 0.5f)
                                          : 3500.0f * std::pow(900.0f / 3500.0f, (t - 0.5f) / 0.5f);
            air.SetCutoff(cutoff);
        }
        const float level = t < 0.45f ? (t / 0.45f) * (t / 0.45f) : std::pow(1.0f - (t - 0.45f) / 0.55f, 2.0f);
        out[i] = level * (air.Process(noise.Next()) + 0.15f * rise.Next(180.0 + 720.0 * std::min(1.0f, t / 0.6f)));
    }
    return FinishOneShot(out, "BoostWhoosh", 0.85f);
}

std::unique_ptr<engine::AudioClip> Jump() {
    SoundBuffer out(kEffectsRate, 0.35);
    Oscillator spring(Wave::Triangle, kEffectsRate);
    const Envelope env = Envelope::Percussive(0.004f, 0.34f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        // Climbs from 180 Hz towards 576 Hz at 0.35 s, with an 18 Hz wobble of 6 % either way.
        const double hz = 180.0 * (1.0 + 2.2 * t / 0.35) * (1.0 + 0.06 * std::sin(kTwoPi * 18.0 * t));
        out[i] = spring.Next(hz) * env.At(t, 1.0f);
    }
    return FinishOneShot(out, "Jump", 0.8f);
}

}  // namespace content::sounds
