#pragma once
// A mono sound being made: float samples at a sample rate, with the mixing and
// finishing steps the game's sound recipes share (mix at a time, wrap-around mixing
// for loops, normalising, fades, folding an overhang into a seamless loop).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content::sounds {

class SoundBuffer {
public:
    // `seconds` of silence at `sampleRate` Hz.
    SoundBuffer(int sampleRate, double seconds);

    int sampleRate() const { return _sampleRate; }
    std::size_t size() const { return _samples.size(); }
    double seconds() const { return static_cast<double>(_samples.size()) / _sampleRate; }
    float& operator[](std::size_t i) { return _samples[i]; }
    float operator[](std::size_t i) const { return _samples[i]; }
    const std::vector<float>& samples() const { return _samples; }
    // Time of sample `i`, in seconds.
    float TimeOf(std::size_t i) const { return static_cast<float>(static_cast<double>(i) / _sampleRate); }

    // Adds `other` (same rate) starting at `atSeconds`; what runs past the end is dropped.
    void Mix(const SoundBuffer& other, double atSeconds, float gain = 1.0f);
    // The same, but what runs past the end comes back in at the start: notes near the
    // end of a loop ring on into its beginning.
    void MixWrapped(const SoundBuffer& other, double atSeconds, float gain = 1.0f);

    float Peak() const;
    // Scales so the loudest sample is `peak` (silence stays silent).
    void Normalize(float peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // For a buffer made `overlapSeconds` longer than the loop it holds: crossfades the
    // overhang onto the start and cuts it off, so the last sample runs on into the
    // first as smoothly as the sound itself runs.
    void FoldIntoLoop(double overlapSeconds);

    std::unique_ptr<engine::AudioClip> ToClip(const std::string& name) const;

private:
    int _sampleRate;
    std::vector<float> _samples;
};

}  // namespace content::sounds
