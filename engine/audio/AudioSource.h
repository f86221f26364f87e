#pragma once
// Plays clips from a point in the scene: one main clip (Play, Stop, Pause, loop,
// pitch, time) and any number of fire-and-forget one-shots on top. Playback follows
// the engine's real time, not the scaled game time, so pausing the game does not
// pause sounds unless the game stops them. The state (isPlaying, time) is the same
// with or without a sound device: the audio system keeps the clock and the device
// only makes the sound.

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSystem;
struct AudioChannelParams;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return _clip.Get(); }
    // A different clip stops what the source is playing (one-shots go on).
    void SetClip(AudioClip* clip);

    // Starts the clip from the beginning (from `time` when it was set while stopped);
    // resumes it when paused. Nothing happens without a clip or while the source is
    // disabled or its object inactive.
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is playing, at volume x `volumeScale` (>= 0),
    // with the source's pitch. Stop() ends it; it never loops.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the main clip (0 when stopped).
    float time() const { return static_cast<float>(_main.position); }
    // Seeks the main clip; clamped to [0, start of its last sample frame].
    void SetTime(float seconds);

    float pitch() const { return _pitch; }
    void SetPitch(float pitch);            // playback rate, clamped to [0, 3]; 1 = as recorded
    float volume() const { return _volume; }
    void SetVolume(float volume);          // 0..1, clamped
    // The mixer group whose volume scales this source (effects unless set).
    AudioMixerGroup mixerGroup() const { return _mixerGroup; }
    void SetMixerGroup(AudioMixerGroup group) { _mixerGroup = group; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    // When set (the default) the clip starts when the source is enabled; a source first
    // enabled before it has a clip (built in code) starts at its first frame instead.
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // 0 = straight to the speakers, 1 = placed in the world at this object's position.
    // The device treats values of 0.5 and more as placed, below as straight.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);     // clamped to [0, 1]
    float minDistance() const { return _minDistance; }   // metres: full volume up to here
    void SetMinDistance(float metres);
    float maxDistance() const { return _maxDistance; }   // metres: attenuation stops here
    void SetMaxDistance(float metres);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio system once a frame: moves the clocks on by `realSeconds`
    // and ends finished sounds; then refreshes what the device plays.
    void AdvancePlayback(double realSeconds);
    void SyncOutput();
    // The audio system is going away: forget its channels (the sounds go silent).
    void OnAudioSystemGone();

private:
    // One sound being played: its clip, how far in, and its device channel.
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0.0;   // seconds into the clip
        float volumeScale = 1.0f;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        int channel = -1;        // -1: none (silent)
    };

    AudioSystem* System();
    void StartVoice(Voice& voice);
    void EndVoice(Voice& voice);
    bool Advance(Voice& voice, double realSeconds);  // false once it has finished
    AudioChannelParams ParamsFor(const Voice& voice) const;
    void Detach();

    Ref<AudioClip> _clip;
    Voice _main;
    std::vector<Voice> _oneShots;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    AudioMixerGroup _mixerGroup = AudioMixerGroup::Effects;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _autoPlayPending = false;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioSystem* _system = nullptr;
};

}  // namespace engine
