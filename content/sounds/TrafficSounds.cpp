// Recipes of the traffic's engines: a small car driving past and a boat's outboard motor.
// The traffic plays them now and then, with the horns, as its random sounds.

#include <cmath>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/RecipeTools.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"

namespace content::sounds {

namespace {

using Wave = Oscillator::Wave;

// Loudness of something that comes near and goes away again, peaking at `middle`
// seconds of a `length`-second clip.
float PassBy(float t, float middle, float length) {
    const float x = (t - middle) / (0.35f * length);
    return 1.0f / (1.0f + x * x);
}

}  // namespace

std::unique_ptr<engine::AudioClip> TrafficCarPass() {
    constexpr double kLength = 2.0;
    constexpr float kMiddle = 0.9f;
    SoundBuffer out(kEffectsRate, kLength);
    // A small four-cylinder buzz a little above the player's car, and its pitch falls as
    // it passes (Doppler, about +-6 %).
    Oscillator firing(Wave::Saw, kEffectsRate), second(Wave::Square, kEffectsRate, 0.25);
    NoiseSource noise(81);
    BiquadFilter tone(BiquadFilter::Type::LowPass, 1400.0f, 0.8f, kEffectsRate);
    BiquadFilter tyres(BiquadFilter::Type::BandPass, 900.0f, 0.6f, kEffectsRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const double doppler = 1.0 - 0.06 * std::tanh((t - kMiddle) / 0.25f);
        const double hz = 95.0 * doppler;
        const float buzz = 0.6f * firing.Next(hz) + 0.3f * second.Next(2.0 * hz);
        out[i] = PassBy(t, kMiddle, static_cast<float>(kLength)) *
                 (tone.Process(buzz) + 0.25f * tyres.Process(noise.Next()));
    }
    return FinishOneShot(out, "TrafficCarPass", 0.7f);
}

std::unique_ptr<engine::AudioClip> BoatMotor() {
    constexpr double kLength = 2.4;
    SoundBuffer out(kEffectsRate, kLength);
    // An outboard's putter: a low tone chopped into pulses at 14 a second, over the hiss
    // of the water at the bow.
    Oscillator motor(Wave::Square, kEffectsRate);
    NoiseSource noise(91);
    BiquadFilter chug(BiquadFilter::Type::LowPass, 500.0f, 1.1f, kEffectsRate);
    BiquadFilter wash(BiquadFilter::Type::BandPass, 2200.0f, 0.5f, kEffectsRate);
    constexpr double kTwoPi = 6.283185307179586;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * 14.0 * t));
        const float level = PassBy(t, 1.1f, static_cast<float>(kLength));
        out[i] = level * (chug.Process(pulse * pulse * motor.Next(70.0)) + 0.2f * wash.Process(noise.Next()));
    }
    return FinishOneShot(out, "BoatMotor", 0.7f);
}

}  // namespace content::sounds
