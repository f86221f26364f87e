#pragma once
// What the audio system asks of a sound device: a fixed pool of output channels, each
// playing one clip at a time, and a listener. The system keeps the playback clock
// itself (on the engine's real time), so a backend only makes the sound; game logic
// sees the same source states with a device, without one, and in tests.

#include <string>

#include "engine/math/Types.h"

namespace engine {

class AudioClip;

// What one channel plays, refreshed every frame.
struct AudioChannelParams {
    float gain = 1.0f;          // 0..1: source volume x one-shot scale (0 when muted)
    float pitch = 1.0f;         // playback rate, 1 = as recorded
    bool loop = false;
    bool spatial = false;       // true: positioned in the world, false: straight to the speakers
    Vector3 position{};         // metres, world axes (used when spatial)
    float minDistance = 1.0f;   // metres: full volume up to here
    float maxDistance = 500.0f; // metres: no further attenuation beyond here
};

struct AudioListenerParams {
    float gain = 1.0f;          // master volume, 0..1
    Vector3 position{};         // metres, world axes
    Quaternion rotation{};      // listener facing +Z of this rotation, up +Y
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    // True when a device is open and sound is heard (or rendered, for a loopback device).
    virtual bool hasOutput() const = 0;
    virtual int channelCount() const = 0;

    // A free channel, or -1 when every channel is busy (the sound then goes on silently).
    virtual int AcquireChannel() = 0;
    // Stops the channel and returns it to the pool.
    virtual void ReleaseChannel(int channel) = 0;

    // Starts `clip` on the channel from `offsetSeconds` into it.
    virtual void Play(int channel, const AudioClip& clip, const AudioChannelParams& params,
                      double offsetSeconds) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Seek(int channel, double offsetSeconds) = 0;
    virtual void SetParams(int channel, const AudioChannelParams& params) = 0;
    virtual void SetListener(const AudioListenerParams& params) = 0;

    // Called once a frame after playback bookkeeping: frees device copies of clips that
    // have been destroyed.
    virtual void CollectGarbage() {}
};

}  // namespace engine
