// The synthesizer's parts: pitch, noise, envelopes, filters, loop folding.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/Envelope.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/Oscillator.h"
#include "content/sounds/SoundBuffer.h"

using namespace content::sounds;

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// Over one second of samples the count is the frequency in hertz.
int RisingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

// `from` leaves out the start of the signal and must be below its size, or the mean would divide
// by zero.
double Rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

// The length is cut down to whole samples and the phase starts at 0: 0.5 s gives 22050 samples.
std::vector<float> Sine(double hz, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(kTwoPi * hz * i / kRate));
    return s;
}

TEST(Oscillator, EveryWaveRunsAtItsFrequencyWithinRange) {
    using W = Oscillator::Wave;
    for (W wave : {W::Sine, W::Square, W::Saw, W::Triangle}) {
        Oscillator osc(wave, kRate, 0.1);  // off zero so no crossing sits on the first sample
        std::vector<float> s(kRate);
        float peak = 0.0f;
        for (float& v : s) {
            v = osc.Next(440.0);
            peak = std::max(peak, std::fabs(v));
        }
        // The buffer holds exactly one second, so 440 crossings are expected; the slack of one
        // covers a cycle cut by the ends.
        EXPECT_NEAR(RisingZeroCrossings(s), 440, 1) << "wave " << static_cast<int>(wave);
        EXPECT_LE(peak, 1.02f) << "wave " << static_cast<int>(wave);
        EXPECT_GT(peak, 0.9f) << "wave " << static_cast<int>(wave);
    }
}

TEST(NoiseSource, IsRepeatableFromItsSeedAndCentred) {
    NoiseSource a(7), b(7), c(8);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.Next();
        // An assert, not an expect, so the first mismatch ends the test instead of repeating up to
        // 100000 times.
        ASSERT_EQ(x, b.Next());
        // |= does not short-circuit, so the third source moves on with the others in every round.
        differs |= x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_LT(std::fabs(sum / 100000.0), 0.01);
}

TEST(Envelope, FollowsAttackDecaySustainRelease) {
    const Envelope env = Envelope::ADSR(0.1f, 0.2f, 0.5f, 0.4f);  // straight segments
    struct Case {
        float t;
        float expected;
    };
    const float held = 1.0f;
    // Worked from the settings: 0.05 s is half of the 0.1 s attack, 0.2 s is half-way down the
    // decay from 1 to 0.5, and 1.2 s is half-way through the 0.4 s release that starts at 1 s from
    // 0.5.
    for (const Case c : {Case{-0.1f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.2f, 0.75f}, Case{0.5f, 0.5f},
                         Case{1.2f, 0.25f}, Case{1.4f, 0.0f}, Case{2.0f, 0.0f}}) {
        EXPECT_NEAR(env.At(c.t, held), c.expected, 1e-5f) << "t = " << c.t;
    }
    EXPECT_NEAR(env.At(0.05f, 0.05f), 0.5f, 1e-5f) << "released during the attack: from where it got to";
    // Released at 0.05 s with the level at 0.5; at 0.25 s half of the 0.4 s release is over, which
    // leaves 0.25.
    EXPECT_NEAR(env.At(0.25f, 0.05f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(env.Length(held), 1.4f);
    // The hold of 10 s passed below does not delay the fall: a struck sound dies away however long
    // it is held.
    const Envelope struck = Envelope::Percussive(0.0f, 1.0f, 3.0f);
    EXPECT_NEAR(struck.At(0.5f, 10.0f), 0.125f, 1e-5f) << "curved fall: (1 - 0.5)^3";
}

TEST(BiquadFilter, PassesItsBandAndStopsTheRest) {
    using T = BiquadFilter::Type;
    struct Case {
        T type;
        float cutoff;
        double hz;
        double minGain, maxGain;
    };
    // The stop limits suit a second-order slope, where gain falls with the square of the distance
    // from the cutoff: 8000 Hz through a 1000 Hz low-pass leaves about 1/64, or 0.016.
    const Case cases[] = {
        {T::LowPass, 1000.0f, 100.0, 0.95, 1.05},   {T::LowPass, 1000.0f, 8000.0, 0.0, 0.03},
        {T::HighPass, 1000.0f, 8000.0, 0.95, 1.05}, {T::HighPass, 1000.0f, 100.0, 0.0, 0.03},
        {T::BandPass, 1000.0f, 1000.0, 0.95, 1.05}, {T::BandPass, 1000.0f, 100.0, 0.0, 0.1},
        {T::BandPass, 1000.0f, 8000.0, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        // A new filter for each case, because it remembers earlier samples.
        BiquadFilter f(c.type, c.cutoff, c.type == T::BandPass ? 2.0f : 0.707f, kRate);
        std::vector<float> in = Sine(c.hz, 0.5);
        std::vector<float> out(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = f.Process(in[i]);
        // Both levels are taken over the same second half, from 0.25 s on, so the ratio is the
        // steady gain without the start-up swing.
        const double gain = Rms(out, in.size() / 2) / Rms(in, in.size() / 2);  // after it settles
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.type) << " at " << c.hz << " Hz";
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.type) << " at " << c.hz << " Hz";
    }
}

TEST(SoundBuffer, FoldingMakesAnyTailMeetItsStart) {
    // 437 Hz does not fit a whole number of cycles into 0.25 s: a plain cut clicks.
    auto fill = [](SoundBuffer& b) {
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(std::sin(kTwoPi * 437.0 * i / kRate));
    };
    SoundBuffer cut(kRate, 0.25);
    fill(cut);
    const float maxStep = static_cast<float>(kTwoPi * 437.0 / kRate);  // steepest step of the sine itself
    // 0.25 s holds 109.25 cycles, so the cut ends near the crest, at about 1, and jumps back to 0.
    // The steepest ordinary step is only about 0.062.
    EXPECT_GT(std::fabs(cut[0] - cut[cut.size() - 1]), 3.0f * maxStep);

    // The extra 0.02 s is the tail that folding uses up, which is why the size afterwards equals
    // that of the plain cut.
    SoundBuffer folded(kRate, 0.25 + 0.02);
    fill(folded);
    folded.FoldIntoLoop(0.02);
    ASSERT_EQ(folded.size(), cut.size());
    EXPECT_LE(std::fabs(folded[0] - folded[folded.size() - 1]), 1.01f * maxStep);
}

TEST(SoundBuffer, MixesAtATimeAndWrapsForLoops) {
    SoundBuffer note(kRate, 0.5);
    for (std::size_t i = 0; i < note.size(); ++i) note[i] = 1.0f;
    SoundBuffer plain(kRate, 1.0), loop(kRate, 1.0);
    plain.Mix(note, 0.75, 0.5f);
    // The note covers 0.75 s to 1.25 s, so its last quarter second lands on samples 0 to 11024 of
    // the loop, and the stretch from there to 0.75 s stays silent.
    loop.MixWrapped(note, 0.75, 0.5f);
    EXPECT_EQ(plain[kRate / 2], 0.0f) << "what runs past the end is dropped";
    EXPECT_EQ(loop[kRate / 2 - 100], 0.0f);
    EXPECT_EQ(loop[100], 0.5f) << "it comes back in at the start";
    EXPECT_EQ(loop[kRate * 3 / 4 + 10], 0.5f);

    loop.Normalize(0.8f);
    EXPECT_FLOAT_EQ(loop.Peak(), 0.8f);
    SoundBuffer silent(kRate, 0.1);
    silent.Normalize(0.8f);
    // A silent buffer has no peak to scale by; dividing by it would give NaN, which fails this
    // comparison.
    EXPECT_EQ(silent.Peak(), 0.0f);
}

}  // namespace
