#pragma once
// A sound held in memory as PCM samples: what an audio source plays. Clips are made
// from sample arrays (the game synthesizes its sounds in code) and never change after
// creation, so any number of sources can share one. A clip is an engine Object: hold
// it with a Ref (or a raw pointer when its owner outlives the user, as the sound
// catalogue does); the audio backend frees its copy when the clip is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    enum class SampleFormat { Float32, Int16 };

    // Interleaved samples (frame after frame, one value per channel); `channels` is 1
    // (mono) or 2 (stereo), `frequency` in Hz. Throws std::invalid_argument when the
    // layout does not fit (no channels, a partial frame, a frequency <= 0).
    // Float samples are in [-1, 1]; values outside are kept but clipped on output.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    static std::unique_ptr<AudioClip> CreateInt16(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int frequency);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }          // Hz
    int samples() const { return _frames; }               // sample frames (per channel)
    float length() const;                                 // seconds
    double lengthExact() const;                           // seconds, for the mixer clock
    SampleFormat format() const { return _format; }

    // One stored form is kept; the other is converted on request.
    const std::vector<float>& floatSamples() const { return _float; }          // empty for Int16 clips
    const std::vector<std::int16_t>& int16Samples() const { return _int16; }   // empty for Float32 clips
    // Interleaved samples from `offsetFrames` on, as floats in [-1, 1] (int16 scaled by
    // 1/32768); at most `count` values, fewer near the end.
    std::vector<float> GetData(int offsetFrames = 0, int count = -1) const;
    // All samples as 16-bit integers (floats clamped to [-1, 1]), for upload to a device.
    std::vector<std::int16_t> ToInt16() const;

    AudioClip(std::string name, int channels, int frequency, int frames, SampleFormat format);  // use Create

private:
    std::string _name;
    int _channels;
    int _frequency;
    int _frames;
    SampleFormat _format;
    std::vector<float> _float;
    std::vector<std::int16_t> _int16;
};

}  // namespace engine
