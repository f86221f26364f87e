/*
 * Stands in for a device with bookkeeping alone: a fixed pool of channels, with flags for those
 * taken and a record of the last clip, offset, state and parameters given to each. Calls with an
 * index outside the pool change nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

// _acquired takes its size from _channels, so _channels must stay declared first. A negative count
// gives an empty pool, where AcquireChannel returns -1.
NullAudioBackend::NullAudioBackend(int channels)
    : _channels(static_cast<std::size_t>(std::max(0, channels))), _acquired(_channels.size(), false) {}

// Hands out the lowest free index: with 0 and 2 taken, it returns 1. The channel's state stays
// Free until Play.
int NullAudioBackend::AcquireChannel() {
    for (std::size_t i = 0; i < _acquired.size(); ++i) {
        if (!_acquired[i]) {
            _acquired[i] = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void NullAudioBackend::ReleaseChannel(int channel) {
    if (!Valid(channel)) return;
    _acquired[static_cast<std::size_t>(channel)] = false;
    _channels[static_cast<std::size_t>(channel)] = Channel{};
}

void NullAudioBackend::Play(int channel, const AudioClip& clip, const AudioChannelParams& params,
                            double offsetSeconds) {
    if (!Valid(channel)) return;
    Channel& c = _channels[static_cast<std::size_t>(channel)];
    c.state = ChannelState::Playing;
    c.clipName = clip.name();
    c.startOffset = offsetSeconds;
    c.params = params;
}

void NullAudioBackend::Pause(int channel) {
    if (Valid(channel) && _channels[static_cast<std::size_t>(channel)].state == ChannelState::Playing) {
        _channels[static_cast<std::size_t>(channel)].state = ChannelState::Paused;
    }
}

void NullAudioBackend::Resume(int channel) {
    if (Valid(channel) && _channels[static_cast<std::size_t>(channel)].state == ChannelState::Paused) {
        _channels[static_cast<std::size_t>(channel)].state = ChannelState::Playing;
    }
}

void NullAudioBackend::Seek(int channel, double offsetSeconds) {
    // Only the offset is recorded; no time passes here, as the sources keep the clocks.
    if (Valid(channel)) _channels[static_cast<std::size_t>(channel)].startOffset = offsetSeconds;
}

void NullAudioBackend::SetParams(int channel, const AudioChannelParams& params) {
    if (Valid(channel)) _channels[static_cast<std::size_t>(channel)].params = params;
}

int NullAudioBackend::busyChannels() const {
    return static_cast<int>(std::count(_acquired.begin(), _acquired.end(), true));
}

}  // namespace engine
