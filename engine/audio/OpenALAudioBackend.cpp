/*
 * Plays the sources' sounds through OpenAL. Open creates the device, the context and a fixed pool
 * of AL sources, one for each channel index that AcquireChannel can hand out. Play uploads a
 * clip's samples to an AL buffer on first use, attaches it to the channel's source and starts it;
 * SetParams then keeps gain, pitch and placement up to date. Buffers are shared between channels
 * and stay cached until CollectGarbage finds their clip gone. AL calls act on the current context,
 * so the methods that make them call MakeCurrent first.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/services/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// While a device opens, the sound libraries below OpenAL (ALSA above all) print their
// own error lines straight to the process's standard error, about nine of them on a
// machine without sound. No sound device is normal for the game: the one line it needs
// is the backend's own warning, so those lines are sent to /dev/null meanwhile.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
        // Pushes out text that is already buffered, so it reaches the real standard error and not
        // /dev/null.
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If this or the dup below fails, _saved stays negative, standard error is left as it was
        // and the destructor does nothing.
        if (null < 0) return;
        _saved = ::dup(STDERR_FILENO);
        if (_saved >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
        if (_saved < 0) return;
        // Text buffered while quiet must go to /dev/null before the real descriptor comes back.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

// OpenAL is right-handed with -Z forward; the engine has +Z forward and +X right, so
// mirroring Z keeps left and right where the player expects them.
void ToAL(const Vector3& v, ALfloat out[3]) {
    // For example, (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

// The state behind the backend. sources, acquired and channelBuffer run in parallel, indexed by
// channel, and keep the size Open gave them. Impl has no destructor of its own: the backend's
// destructor, or the failure path in Open, must release the AL objects.
struct OpenALAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::string deviceName;
    // Looked up at run time in loopback mode; otherwise it stays null.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    std::vector<ALuint> sources;
    std::vector<bool> acquired;
    std::vector<ALuint> channelBuffer;  // buffer attached to each channel (0: none)

    struct Buffer {
        Ref<AudioClip> clip;
        ALuint id = 0;
    };
    // Each entry holds a Ref to its clip, which is how CollectGarbage learns that the clip was
    // destroyed.
    std::unordered_map<std::uint64_t, Buffer> buffers;  // by clip instance id
    bool reportedError = false;

    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    void CheckError(const char* what) {
        // Reading the error also clears it, so it is read even after the one report. It may stem
        // from any AL call since the last read, not just the step named in the message.
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR || reportedError) return;
        reportedError = true;  // once: a broken device would otherwise flood the log
        const char* text = alGetString(error);
        services::Log::Warning(std::string("audio: OpenAL error in ") + what + ": " + (text ? text : "unknown"));
    }

    bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(sources.size()); }

    // Returns the AL buffer for a clip, converting and uploading its samples the first time. Later
    // plays, on whichever channel, reuse the same id, so a clip heard five times at once takes up
    // one buffer.
    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(clip.GetInstanceID());
        if (it != buffers.end()) return it->second.id;
        ALuint id = 0;
        alGenBuffers(1, &id);
        const std::vector<std::int16_t> pcm = clip.ToInt16();
        const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400
        // bytes.
        alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip.frequency());
        CheckError("alBufferData");
        Buffer b;
        b.clip = const_cast<AudioClip*>(&clip);  // Ref only reads the clip's life record
        b.id = id;
        buffers.emplace(clip.GetInstanceID(), b);
        return id;
    }

    // Stops the channel and takes its buffer off. The stop comes first because AL refuses to
    // change the buffer of a playing or paused source. The caller must have checked the index and
    // made the context current.
    void Detach(int channel) {
        const ALuint source = sources[static_cast<std::size_t>(channel)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        channelBuffer[static_cast<std::size_t>(channel)] = 0;
    }

    // Writes the whole parameter set each time, including the fields that differ between placed
    // and straight sound, because the blend may cross 0.5 while the sound plays.
    void Apply(int channel, const AudioChannelParams& p) {
        const ALuint s = sources[static_cast<std::size_t>(channel)];
        alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(s, AL_PITCH, std::max(0.001f, p.pitch));  // AL needs a positive rate
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (p.spatial) {
            ALfloat pos[3];
            ToAL(p.position, pos);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(s, AL_POSITION, pos);
            // With the distance model set in Open and a rolloff of 1, gain falls as minimum over
            // distance: a minimum of 2 m heard from 8 m gives 2 / 8 = 0.25. Nearer than the
            // minimum it stays at 1, and beyond the maximum it falls no further.
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.0f, p.minDistance));
            alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            const ALfloat zero[3] = {0.0f, 0.0f, 0.0f};
            // Position zero relative to the listener, with no rolloff, keeps the sound on the
            // listener wherever either object moves.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(s, AL_POSITION, zero);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
};

// Builds a working backend or returns null with the reason in error, if the caller passed one.
// Every step that can fail comes before the backend object exists, so each failure has to close
// what was opened up to that point.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<OpenALAudioBackend> {
        if (error) *error = why;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->loopback = options.loopback;
    // A null name asks OpenAL for its default device.
    const ALCchar* requested = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
    std::vector<ALCint> attributes;
    if (options.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no loopback devices");
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        impl->renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !impl->renderSamples) return fail("OpenAL loopback functions are missing");
        impl->device = openLoopback(requested);
        // Key and value pairs closed by a 0. A loopback device has no hardware to dictate a
        // format, so the context must name one: stereo floats, at 8000 Hz or more. RenderLoopback
        // delivers samples in this layout.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, std::max(8000, options.loopbackFrequency), 0};
    } else {
        // OpenAL Soft's own error lines too, unless the player asked for a log level.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // Lives until the end of this block, so standard error is silenced for the opening of the
        // device and nothing else.
        const QuietStandardError quiet;
        impl->device = alcOpenDevice(requested);
    }
    if (!impl->device) {
        return fail(options.deviceName.empty() ? std::string("no sound device could be opened")
                                               : "the sound device '" + options.deviceName + "' could not be opened");
    }
    impl->context = alcCreateContext(impl->device, attributes.empty() ? nullptr : attributes.data());
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        // The context goes before its device, as a device cannot be closed while it still has one.
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return fail("no OpenAL context could be created on the sound device");
    }
    const ALCchar* specifier = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->deviceName = specifier ? specifier : "";
    // Applies to the whole context; the distances written in Apply depend on this model.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Asks for at least one source, even if the options say 0 or less. Should the device grant
    // none, the pool is empty and AcquireChannel returns -1.
    for (int i = 0; i < std::max(1, options.channels); ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // the device has fewer voices: a smaller pool
        impl->sources.push_back(source);
    }
    // Sized after the loop, so they match the sources really obtained: 32 requested and 20 granted
    // gives 20 channels.
    impl->acquired.assign(impl->sources.size(), false);
    impl->channelBuffer.assign(impl->sources.size(), 0);
    services::Log::Info("audio: OpenAL device '" + impl->deviceName + "' with " +
                        std::to_string(impl->sources.size()) + " channels");
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Takes things down in order of dependence: buffers come off the sources, the sources go, then the
// buffers, the context and last the device. AL will not delete a buffer that is still attached to
// a source.
OpenALAudioBackend::~OpenALAudioBackend() {
    Impl& m = *_impl;
    m.MakeCurrent();
    for (ALuint s : m.sources) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    if (!m.sources.empty()) alDeleteSources(static_cast<ALsizei>(m.sources.size()), m.sources.data());
    for (auto& [id, buffer] : m.buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
}

std::string OpenALAudioBackend::name() const {
    return std::string(_impl->loopback ? "openal-loopback:" : "openal:") + _impl->deviceName;
}

int OpenALAudioBackend::channelCount() const { return static_cast<int>(_impl->sources.size()); }

// Only marks the lowest free index as taken; the AL source stays untouched until Play.
int OpenALAudioBackend::AcquireChannel() {
    for (std::size_t i = 0; i < _impl->acquired.size(); ++i) {
        if (!_impl->acquired[i]) {
            _impl->acquired[i] = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OpenALAudioBackend::ReleaseChannel(int channel) {
    Impl& m = *_impl;
    if (!m.Valid(channel)) return;
    m.MakeCurrent();
    // Silences the source before the index is free again, so the next owner does not inherit a
    // sound or a buffer.
    m.Detach(channel);
    m.acquired[static_cast<std::size_t>(channel)] = false;
    m.CheckError("ReleaseChannel");
}

void OpenALAudioBackend::Play(int channel, const AudioClip& clip, const AudioChannelParams& params,
                              double offsetSeconds) {
    Impl& m = *_impl;
    if (!m.Valid(channel)) return;
    m.MakeCurrent();
    const ALuint source = m.sources[static_cast<std::size_t>(channel)];
    const ALuint buffer = m.BufferFor(clip);
    // The source must be stopped before it can take another buffer.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    m.channelBuffer[static_cast<std::size_t>(channel)] = buffer;
    m.Apply(channel, params);
    // Set after the buffer, since the offset refers to the attached clip, and before the start, so
    // that nothing is heard from the beginning first.
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offsetSeconds)));
    alSourcePlay(source);
    m.CheckError("Play");
}

void OpenALAudioBackend::Pause(int channel) {
    if (!_impl->Valid(channel)) return;
    _impl->MakeCurrent();
    alSourcePause(_impl->sources[static_cast<std::size_t>(channel)]);
    _impl->CheckError("Pause");
}

void OpenALAudioBackend::Resume(int channel) {
    if (!_impl->Valid(channel)) return;
    _impl->MakeCurrent();
    ALint state = 0;
    const ALuint source = _impl->sources[static_cast<std::size_t>(channel)];
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Playing a source that is not paused would start it from the beginning, so one that has run
    // out or is still sounding is left alone.
    if (state == AL_PAUSED) alSourcePlay(source);
    _impl->CheckError("Resume");
}

void OpenALAudioBackend::Seek(int channel, double offsetSeconds) {
    if (!_impl->Valid(channel)) return;
    _impl->MakeCurrent();
    alSourcef(_impl->sources[static_cast<std::size_t>(channel)], AL_SEC_OFFSET,
              static_cast<ALfloat>(std::max(0.0, offsetSeconds)));
    _impl->CheckError("Seek");
}

void OpenALAudioBackend::SetParams(int channel, const AudioChannelParams& params) {
    if (!_impl->Valid(channel)) return;
    _impl->MakeCurrent();
    _impl->Apply(channel, params);
    _impl->CheckError("SetParams");
}

void OpenALAudioBackend::SetListener(const AudioListenerParams& params) {
    _impl->MakeCurrent();
    ALfloat position[3];
    ToAL(params.position, position);
    // AL wants six numbers here, forward and then up. With no rotation they are (0, 0, -1) and (0,
    // 1, 0).
    ALfloat orientation[6];
    ToAL(params.rotation * Vector3(0.0f, 0.0f, 1.0f), orientation);
    ToAL(params.rotation * Vector3(0.0f, 1.0f, 0.0f), orientation + 3);
    alListenerf(AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    _impl->CheckError("SetListener");
}

// Deletes the buffers of destroyed clips. AudioSystem calls it once a frame, so the context is
// touched only when there is something to delete.
void OpenALAudioBackend::CollectGarbage() {
    Impl& m = *_impl;
    bool any = false;
    for (auto it = m.buffers.begin(); it != m.buffers.end();) {
        if (!it->second.clip.Expired()) {
            ++it;
            continue;
        }
        if (!any) m.MakeCurrent();
        any = true;
        for (std::size_t c = 0; c < m.channelBuffer.size(); ++c) {
            // An attached buffer cannot be deleted, so any channel still using it is stopped
            // first. The channel stays acquired: its source releases it on noticing that the clip
            // is gone.
            if (m.channelBuffer[c] == it->second.id) m.Detach(static_cast<int>(c));
        }
        alDeleteBuffers(1, &it->second.id);
        it = m.buffers.erase(it);
    }
    if (any) m.CheckError("CollectGarbage");
}

// Mixes the next frames into out, which must have room for two floats per frame: 480 frames need
// 960 floats. Returns false, leaving out untouched, on a normal device or for a count of 0 or
// less.
bool OpenALAudioBackend::RenderLoopback(float* out, int frames) {
    if (!_impl->loopback || !_impl->renderSamples || frames <= 0) return false;
    _impl->MakeCurrent();
    _impl->renderSamples(_impl->device, out, frames);
    return true;
}

int OpenALAudioBackend::uploadedClipCount() const { return static_cast<int>(_impl->buffers.size()); }

// Asks the device, not the source's clock: a paused channel, or one whose buffer has run out,
// gives false even while it is still acquired.
bool OpenALAudioBackend::IsChannelSounding(int channel) const {
    if (!_impl->Valid(channel)) return false;
    _impl->MakeCurrent();
    ALint state = 0;
    alGetSourcei(_impl->sources[static_cast<std::size_t>(channel)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
