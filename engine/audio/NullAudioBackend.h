#pragma once
// The backend without a device: silence. It keeps the same channel pool and records
// what it was told, so tests can see what a device would be playing.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    enum class ChannelState { Free, Playing, Paused };
    struct Channel {
        ChannelState state = ChannelState::Free;
        std::string clipName;       // the clip last started on it
        double startOffset = 0.0;   // seconds, of the last Play or Seek
        AudioChannelParams params;
    };

    explicit NullAudioBackend(int channels = 32);

    std::string name() const override { return "null"; }
    bool hasOutput() const override { return false; }
    int channelCount() const override { return static_cast<int>(_channels.size()); }

    int AcquireChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, const AudioChannelParams& params, double offsetSeconds) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Seek(int channel, double offsetSeconds) override;
    void SetParams(int channel, const AudioChannelParams& params) override;
    void SetListener(const AudioListenerParams& params) override { _listener = params; }

    const Channel& channel(int index) const { return _channels.at(static_cast<std::size_t>(index)); }
    int busyChannels() const;
    const AudioListenerParams& listener() const { return _listener; }

private:
    bool Valid(int channel) const { return channel >= 0 && channel < channelCount(); }
    std::vector<Channel> _channels;
    std::vector<bool> _acquired;
    AudioListenerParams _listener;
};

}  // namespace engine
