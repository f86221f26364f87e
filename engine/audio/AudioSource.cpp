/*
 * Each sound is a Voice with its own clock and flags, and its device channel is only an optional
 * extra, so state stays right when the channel is -1. Play and PlayOneShot start voices through
 * StartVoice; AdvancePlayback then moves their clocks and ends finished ones, and SyncOutput sends
 * the current gain, pitch and position to the backend. Setters mostly just store a value, which
 * reaches the device at the next SyncOutput. Channels go back through EndVoice, which needs
 * _system still set.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { Detach(); }

// Registers on first use only. Detach and OnAudioSystemGone reset _system to null, so a later call
// looks the system up and registers again.
AudioSystem* AudioSource::System() {
    if (!_system) {
        _system = &AudioSystem::Ensure();
        _system->Register(*this);
    }
    return _system;
}

// Runs from both OnDestroy and the destructor; the null check makes the second call do nothing.
// Voices must end before _system is cleared, or their channels would not be released.
void AudioSource::Detach() {
    if (!_system) return;
    EndVoice(_main);
    for (Voice& v : _oneShots) EndVoice(v);
    _oneShots.clear();
    _system->Unregister(*this);
    _system = nullptr;
}

// Channels are forgotten, not released, so a later EndVoice cannot hand an old index to another
// system's backend. Playing flags and positions stay as they are.
void AudioSource::OnAudioSystemGone() {
    _main.channel = -1;
    for (Voice& v : _oneShots) v.channel = -1;
    _system = nullptr;
}

void AudioSource::Awake() { System(); }

void AudioSource::OnEnable() {
    if (!_playOnAwake) return;
    if (clip()) {
        Play();
    } else {
        _autoPlayPending = true;
    }
}

void AudioSource::Start() {
    // Play on a clip that is already playing restarts it, so a sound started by other code since
    // OnEnable is left alone.
    if (_autoPlayPending && _playOnAwake && clip() && !_main.playing) Play();
    _autoPlayPending = false;
}

void AudioSource::OnDisable() {
    _autoPlayPending = false;
    Stop();
}

void AudioSource::OnDestroy() { Detach(); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get()) return;
    if (_main.playing) {
        EndVoice(_main);
        _main.position = 0.0;
    }
    _clip = clip;
    _main.position = 0.0;
}

void AudioSource::Play() {
    if (!clip()) return;
    if (!isActiveAndEnabled()) {
        services::Log::Warning("AudioSource on '" + name() + "': cannot play while disabled or inactive");
        return;
    }
    if (_main.playing && _main.paused) {
        // UnPause covers every voice, so paused one-shots resume as well.
        UnPause();
        return;
    }
    // Must be read before EndVoice clears the playing flag. After SetTime(2) on a stopped source
    // the clip starts at 2 s; if it is already playing it restarts at 0.
    const double start = _main.playing ? 0.0 : _main.position;
    EndVoice(_main);
    _main.clip = _clip;
    _main.position = start;
    _main.volumeScale = 1.0f;
    _main.loop = _loop;
    StartVoice(_main);
}

void AudioSource::Stop() {
    EndVoice(_main);
    _main.position = 0.0;
    for (Voice& v : _oneShots) EndVoice(v);
    _oneShots.clear();
}

void AudioSource::Pause() {
    auto pause = [this](Voice& v) {
        if (!v.playing || v.paused) return;
        v.paused = true;
        if (v.channel >= 0 && _system) _system->backend().Pause(v.channel);
    };
    pause(_main);
    for (Voice& v : _oneShots) pause(v);
}

void AudioSource::UnPause() {
    auto resume = [this](Voice& v) {
        if (!v.playing || !v.paused) return;
        v.paused = false;
        if (v.channel >= 0 && _system) _system->backend().Resume(v.channel);
    };
    resume(_main);
    for (Voice& v : _oneShots) resume(v);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        services::Log::Warning("AudioSource on '" + name() + "': cannot play a one-shot while disabled or inactive");
        return;
    }
    Voice v;
    v.clip = oneShot;
    v.volumeScale = std::max(0.0f, volumeScale);
    v.loop = false;
    StartVoice(v);
    // An empty clip leaves playing false and is not stored. A voice that got no channel is stored,
    // and runs silently to its end.
    if (v.playing) _oneShots.push_back(v);
}

bool AudioSource::isPlaying() const {
    if (_main.playing && !_main.paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return v.playing && !v.paused; });
}

void AudioSource::SetTime(float seconds) {
    // While playing, the limit comes from the voice's own clip, otherwise from the assigned one.
    const AudioClip* c = _main.playing ? _main.clip.Get() : clip();
    if (!c) return;
    // The last place to seek to is the start of the last sample frame.
    const double last = std::max(0.0, c->lengthExact() - 1.0 / c->frequency());
    double t = std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0;
    // For a one-second clip at 44100 Hz the upper limit is 1 - 1/44100, about 0.99998 s.
    t = std::clamp(t, 0.0, last);
    _main.position = t;
    if (_main.playing && _main.channel >= 0 && _system) _system->backend().Seek(_main.channel, t);
}

void AudioSource::SetPitch(float pitch) { _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f; }

void AudioSource::SetVolume(float volume) { _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetMinDistance(float metres) {
    if (std::isfinite(metres)) _minDistance = std::max(0.0f, metres);
}

void AudioSource::SetMaxDistance(float metres) {
    if (std::isfinite(metres)) _maxDistance = std::max(0.0f, metres);
}

void AudioSource::StartVoice(Voice& voice) {
    AudioClip* c = voice.clip.Get();
    if (!c || c->samples() == 0) return;  // nothing to hear: it ends at once
    AudioSystem* system = System();
    // Set before a channel is requested, so a voice without one still counts as playing and
    // finishes on time. It is not given a channel later.
    voice.playing = true;
    voice.paused = false;
    voice.channel = system->backend().AcquireChannel();
    if (voice.channel < 0) {
        system->ReportNoFreeChannel();
        return;
    }
    system->backend().Play(voice.channel, *c, ParamsFor(voice), voice.position);
}

// Leaves position untouched, because Play restores its own start and other callers reset it
// themselves where needed. Harmless on a voice that has already ended.
void AudioSource::EndVoice(Voice& voice) {
    if (voice.channel >= 0 && _system) _system->backend().ReleaseChannel(voice.channel);
    voice.channel = -1;
    voice.playing = false;
    voice.paused = false;
}

bool AudioSource::Advance(Voice& voice, double realSeconds) {
    if (!voice.playing) return false;
    const AudioClip* c = voice.clip.Get();
    if (!c) {  // the clip was destroyed under the sound
        EndVoice(voice);
        voice.position = 0.0;
        return false;
    }
    if (voice.paused) return true;
    const double length = c->lengthExact();
    // At pitch 2, a step of 0.016 s moves the clip on by 0.032 s. At pitch 0 the position stands
    // still and the voice does not finish.
    voice.position += realSeconds * static_cast<double>(_pitch);
    if (voice.position < length) return true;
    if (voice.loop && length > 0.0) {
        // The remainder carries over, so loops do not drift: with a length of 0.5 s, 0.7 becomes
        // 0.2. A step spanning several loops works too.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    EndVoice(voice);
    voice.position = 0.0;
    return false;
}

void AudioSource::AdvancePlayback(double realSeconds) {
    // The loop flag may change while the clip plays; the device follows in SyncOutput.
    _main.loop = _loop;
    Advance(_main, realSeconds);
    // Advance has already released a finished voice's channel through EndVoice, so erasing it here
    // leaks nothing.
    std::erase_if(_oneShots, [&](Voice& v) { return !Advance(v, realSeconds); });
}

AudioChannelParams AudioSource::ParamsFor(const Voice& voice) const {
    AudioChannelParams p;
    // Volume 0.5, scale 0.8 and group volume 0.5 give a gain of 0.2. The master volume is not
    // included. Mute zeroes the gain while the clock keeps running.
    p.gain = _mute ? 0.0f : _volume * voice.volumeScale * AudioMixer::volume(_mixerGroup);
    p.pitch = _pitch;
    p.loop = voice.loop;
    p.spatial = _spatialBlend >= 0.5f;
    if (Transform* t = transform()) p.position = t->position();
    p.minDistance = _minDistance;
    // Keeps the range from inverting: minimum 10 with maximum 5 sends 10 for both, while the
    // stored values stay as set.
    p.maxDistance = std::max(_minDistance, _maxDistance);
    return p;
}

void AudioSource::SyncOutput() {
    if (!_system) return;
    AudioBackend& backend = _system->backend();
    if (_main.channel >= 0) backend.SetParams(_main.channel, ParamsFor(_main));
    for (const Voice& v : _oneShots) {
        if (v.channel >= 0) backend.SetParams(v.channel, ParamsFor(v));
    }
}

}  // namespace engine
