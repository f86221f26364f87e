#pragma once
// Sound through OpenAL Soft: a pool of AL sources as the channels, clips uploaded to
// AL buffers the first time they play (and freed when the clip is destroyed), the
// engine's axes converted to OpenAL's right-handed ones. A loopback device renders
// the mix into memory instead of a sound card, for tests.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend final : public AudioBackend {
public:
    struct Options {
        std::string deviceName;          // empty: the system's default output
        int channels = 32;               // AL sources in the pool
        bool loopback = false;           // render into memory (RenderLoopback) instead
        int loopbackFrequency = 44100;   // Hz, for a loopback device
    };

    // nullptr when no device opens (no sound card, unknown name); `error` says why.
    static std::unique_ptr<OpenALAudioBackend> Open(const Options& options, std::string* error = nullptr);
    ~OpenALAudioBackend() override;

    std::string name() const override;
    bool hasOutput() const override { return true; }
    int channelCount() const override;

    int AcquireChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, const AudioChannelParams& params, double offsetSeconds) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Seek(int channel, double offsetSeconds) override;
    void SetParams(int channel, const AudioChannelParams& params) override;
    void SetListener(const AudioListenerParams& params) override;
    void CollectGarbage() override;

    // Loopback devices only: mixes `frames` frames of interleaved stereo float output
    // into `out` (2 x frames values). False for a device with a sound card.
    bool RenderLoopback(float* out, int frames);
    // Clips currently held in AL buffers.
    int uploadedClipCount() const;
    // The channel's AL source reports that it is playing.
    bool IsChannelSounding(int channel) const;

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
