// Recipes of the world's sounds: blasts, splashes and the horns of the traffic.

#include <algorithm>
#include <cmath>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/RecipeTools.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"

namespace content::sounds {

namespace {

using Wave = Oscillator::Wave;

// Two detuned tones through a low-pass: the body of a horn.
SoundBuffer Horn(double lowHz, double highHz, float held, const Envelope& env, float cutoff, Wave wave) {
    SoundBuffer out(kEffectsRate, env.Length(held));
    // The second tone starts 0.37 of a cycle on, so the two waves are not aligned at the first
    // sample.
    Oscillator a(wave, kEffectsRate), b(wave, kEffectsRate, 0.37);
    BiquadFilter tone(BiquadFilter::Type::LowPass, cutoff, 1.2f, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float level = env.At(out.TimeOf(i), held);
        // The level is applied before the filter, so the low-pass also rounds the envelope's
        // attack.
        out[i] = tone.Process(level * (a.Next(lowHz) + 0.8f * b.Next(highHz)));
    }
    return out;
}

}  // namespace

std::unique_ptr<engine::AudioClip> Explosion() {
    SoundBuffer out(kEffectsRate, 1.6);
    NoiseSource noise(61);
    BiquadFilter roar(BiquadFilter::Type::LowPass, 3000.0f, 0.9f, kEffectsRate);
    BiquadFilter crackle(BiquadFilter::Type::BandPass, 1500.0f, 2.0f, kEffectsRate);
    Oscillator thump(Wave::Sine, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        // The roar darkens: its cutoff is 3000 Hz at first, about 1200 Hz at 0.25 s, and then
        // nears 150 Hz. Setting it every 32 samples spares work.
        if (i % 32 == 0) roar.SetCutoff(150.0f + 2850.0f * std::exp(-t / 0.25f));
        const float body = std::min(1.0f, t / 0.003f) * std::exp(-t / 0.4f);
        // One generator feeds roar and sparks, so the order and number of draws shape all later
        // noise. The spark test passes for about 1 draw in 400 (0.005 out of a range of 2), some
        // 66 sparks in 0.6 s; after that the test draws nothing.
        const float n = noise.Next();
        // Sparse sparks in the first 0.6 s.
        const float spark = (t < 0.6f && noise.Next() > 0.995f) ? noise.Uniform(0.5f, 1.0f) : 0.0f;
        // The thump drops from 90 Hz towards 30 Hz, most of the way within 0.1 s.
        const double thumpHz = 30.0 + 60.0 * std::exp(-t / 0.08f);
        out[i] = body * roar.Process(n) + 2.0f * crackle.Process(spark) * (1.0f - t / 0.6f) +
                 0.9f * thump.Next(thumpHz) * std::exp(-t / 0.25f);
    }
    return FinishOneShot(out, "Explosion", 0.9f);
}

std::unique_ptr<engine::AudioClip> WaterSplash() {
    SoundBuffer out(kEffectsRate, 1.1);
    NoiseSource noise(71);
    BiquadFilter body(BiquadFilter::Type::BandPass, 1200.0f, 0.7f, kEffectsRate);
    BiquadFilter spray(BiquadFilter::Type::HighPass, 4000.0f, 0.7f, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const float n = noise.Next();
        const float attack = std::min(1.0f, t / 0.004f);
        out[i] = attack * (body.Process(n) * std::exp(-t / 0.15f) + 0.4f * spray.Process(n) * std::exp(-t / 0.3f));
    }
    // Bubbles: short rising blips, fewer and softer as the water settles.
    NoiseSource pick(72);
    // Starts are about 0.054 s apart, each shifted by up to 0.03 s, so they lie between 0.02 s and
    // 0.78 s, and every 0.06 s blip ends inside the 1.1 s clip.
    for (int b = 0; b < 14; ++b) {
        const double at = 0.05 + 0.75 * (b / 14.0) + 0.03 * pick.Next();
        const double hz = pick.Uniform(400.0f, 1200.0f);
        SoundBuffer bubble(kEffectsRate, 0.06);
        Oscillator osc(Wave::Sine, kEffectsRate);
        for (std::size_t i = 0; i < bubble.size(); ++i) {
            const float t = bubble.TimeOf(i);
            // The pitch has risen 30 % at 0.04 s and 45 % at the end, where the decay is down to
            // about 5 %.
            bubble[i] = osc.Next(hz * (1.0 + 0.3 * t / 0.04)) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.02f);
        }
        // The gain falls from 0.5 for the first bubble to about 0.09 for the last.
        out.Mix(bubble, at, 0.5f * (1.0f - static_cast<float>(b) / 16.0f));
    }
    return FinishOneShot(out, "WaterSplash", 0.85f);
}

std::unique_ptr<engine::AudioClip> CarHorn() {
    const Envelope env = Envelope::ADSR(0.01f, 0.05f, 0.85f, 0.05f);
    SoundBuffer out = Horn(400.0, 500.0, 0.45f, env, 2500.0f, Wave::Square);
    return FinishOneShot(out, "CarHorn", 0.75f);
}

std::unique_ptr<engine::AudioClip> BoatHorn() {
    const Envelope env = Envelope::ADSR(0.1f, 0.2f, 0.9f, 0.3f);
    SoundBuffer out = Horn(110.0, 165.0, 1.1f, env, 800.0f, Wave::Saw);
    return FinishOneShot(out, "BoatHorn", 0.85f);
}

}  // namespace content::sounds
