/*
 * Checks, stores and converts PCM samples. Both factories run CheckLayout first, then move the
 * samples into the vector that matches the format and leave the other empty. GetData and ToInt16
 * branch on that format and return copies, so callers cannot alter the clip. Length is stored in
 * frames, which must be multiplied by the channel count to index samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Returns the frame count or throws. The channel check comes first because the count is later used
// as a divisor. Six stereo samples give 3 frames, five throw, and none at all pass as a clip of 0
// frames.
int CheckLayout(const std::string& name, std::size_t sampleCount, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2, got " +
                                    std::to_string(channels));
    }
    if (frequency <= 0) {
        throw std::invalid_argument("audio clip '" + name + "': frequency must be positive, got " +
                                    std::to_string(frequency));
    }
    if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(sampleCount) +
                                    " samples do not fill whole frames of " + std::to_string(channels) +
                                    " channels");
    }
    const std::size_t frames = sampleCount / static_cast<std::size_t>(channels);
    // The frame count is stored as an int, so a larger one would not survive the cast below.
    if (frames > static_cast<std::size_t>(INT32_MAX)) {
        throw std::invalid_argument("audio clip '" + name + "': too long");
    }
    return static_cast<int>(frames);
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames, SampleFormat format)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _frames(frames), _format(format) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Must run before the moves below, while the name and the samples are still intact.
    const int frames = CheckLayout(name, samples.size(), channels, frequency);
    auto clip = std::make_unique<AudioClip>(std::move(name), channels, frequency, frames, SampleFormat::Float32);
    clip->_float = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreateInt16(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int frequency) {
    const int frames = CheckLayout(name, samples.size(), channels, frequency);
    auto clip = std::make_unique<AudioClip>(std::move(name), channels, frequency, frames, SampleFormat::Int16);
    clip->_int16 = std::move(samples);
    return clip;
}

float AudioClip::length() const { return static_cast<float>(lengthExact()); }

// The cast forces a floating-point division: 22050 frames at 44100 Hz give 0.5, where integers
// would give 0.
double AudioClip::lengthExact() const { return static_cast<double>(_frames) / _frequency; }

// The offset counts frames but count is in single values: on a long enough stereo clip,
// GetData(10, 4) starts at value 20 and returns two frames. A negative offset reads from the
// start, a negative count reads to the end, and an offset past the end gives an empty result.
std::vector<float> AudioClip::GetData(int offsetFrames, int count) const {
    const std::size_t total = static_cast<std::size_t>(_frames) * _channels;
    const std::size_t begin =
        std::min(total, static_cast<std::size_t>(std::max(0, offsetFrames)) * static_cast<std::size_t>(_channels));
    std::size_t end = total;
    if (count >= 0) end = std::min(total, begin + static_cast<std::size_t>(count));
    std::vector<float> out;
    out.reserve(end - begin);
    if (_format == SampleFormat::Float32) {
        out.assign(_float.begin() + static_cast<std::ptrdiff_t>(begin), _float.begin() + static_cast<std::ptrdiff_t>(end));
    } else {
        for (std::size_t i = begin; i < end; ++i) out.push_back(static_cast<float>(_int16[i]) / 32768.0f);
    }
    return out;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    if (_format == SampleFormat::Int16) return _int16;
    std::vector<std::int16_t> out(_float.size());
    for (std::size_t i = 0; i < _float.size(); ++i) {
        float v = _float[i];
        // Comes before the clamp, which would pass NaN on to lround, where it has no valid integer
        // result.
        if (!(v == v)) v = 0.0f;  // NaN plays as silence
        v = std::clamp(v, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 inside the 16-bit range, which 32768 would exceed; -1.0
        // becomes -32767 and 0.5 rounds to 16384.
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace engine
