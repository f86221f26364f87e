/*
 * Holds mono samples and edits them in place: recipes write or mix into a buffer, finish it with
 * Normalize and fades or with FoldIntoLoop, and ToClip copies the result out. Times in seconds
 * become sample indices through the one rate fixed at construction, which is why both mixers
 * refuse a buffer of another rate. Mixing does not clamp, so sums may pass 1 until Normalize or
 * ToClip.
 */
#include "content/sounds/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

SoundBuffer::SoundBuffer(int sampleRate, double seconds)
    : _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _samples(static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * (sampleRate > 0 ? sampleRate : 44100)))) {}

void SoundBuffer::Mix(const SoundBuffer& other, double atSeconds, float gain) {
    if (other._sampleRate != _sampleRate) throw std::invalid_argument("SoundBuffer::Mix: sample rates differ");
    // The index stays signed so a sound may start before 0: its early samples are skipped, not
    // wrapped.
    const long long start = std::llround(atSeconds * _sampleRate);
    for (std::size_t i = 0; i < other.size(); ++i) {
        const long long j = start + static_cast<long long>(i);
        if (j < 0) continue;
        if (j >= static_cast<long long>(_samples.size())) break;
        _samples[static_cast<std::size_t>(j)] += gain * other._samples[i];
    }
}

void SoundBuffer::MixWrapped(const SoundBuffer& other, double atSeconds, float gain) {
    if (other._sampleRate != _sampleRate) throw std::invalid_argument("SoundBuffer::MixWrapped: sample rates differ");
    const long long n = static_cast<long long>(_samples.size());
    if (n == 0) return;
    long long j = std::llround(atSeconds * _sampleRate) % n;
    // The remainder keeps the sign of the dividend: with n = 100, a start of -30 becomes 70.
    if (j < 0) j += n;
    for (std::size_t i = 0; i < other.size(); ++i) {
        _samples[static_cast<std::size_t>(j)] += gain * other._samples[i];
        if (++j == n) j = 0;
    }
}

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SoundBuffer::Normalize(float peak) {
    const float current = Peak();
    // Silence has no peak to scale by; the division below would be by zero.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : _samples) s *= scale;
}

void SoundBuffer::FadeIn(double seconds) {
    const std::size_t n = std::min(_samples.size(), static_cast<std::size_t>(std::max(0.0, seconds) * _sampleRate));
    for (std::size_t i = 0; i < n; ++i) _samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::FadeOut(double seconds) {
    const std::size_t n = std::min(_samples.size(), static_cast<std::size_t>(std::max(0.0, seconds) * _sampleRate));
    const std::size_t size = _samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        _samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

// Example: 1.05 s at 44100 Hz is 46305 samples; a 0.05 s overlap takes 2205 and leaves 44100. New
// sample 0 is old sample 44100, the one that followed the new last sample, so the seam is
// continuous. The cap at half the size keeps the overhang and the start from overlapping.
void SoundBuffer::FoldIntoLoop(double overlapSeconds) {
    const std::size_t overlap =
        std::min(_samples.size() / 2, static_cast<std::size_t>(std::max(0.0, overlapSeconds) * _sampleRate));
    if (overlap == 0) return;
    const std::size_t loop = _samples.size() - overlap;
    // Equal-power weights keep the loudness of uncorrelated noise steady through the fade.
    for (std::size_t i = 0; i < overlap; ++i) {
        const float w = 1.5707963f * static_cast<float>(i) / static_cast<float>(overlap);
        _samples[i] = _samples[i] * std::sin(w) + _samples[loop + i] * std::cos(w);
    }
    _samples.resize(loop);
}

std::unique_ptr<engine::AudioClip> SoundBuffer::ToClip(const std::string& name) const {
    std::vector<float> samples(_samples);
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);  // the recipes normalise; this is the guard
    return engine::AudioClip::Create(name, std::move(samples), 1, _sampleRate);
}

}  // namespace content::sounds
