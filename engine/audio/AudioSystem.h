#pragma once
// The runtime's sound: it keeps the playback clock of every audio source on the
// engine's real time, hands the sounds to a backend (an OpenAL Soft device or the
// silent null backend) and places the listener. No device means silence, never an
// error: the sources behave the same either way.
//
// Install one explicitly when the application starts (InstallWithDevice for the
// window build, Install for headless runs and tests); the first audio source or
// listener of a runtime without one installs a silent one.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class Runtime;

class AudioSystem final : public Subsystem {
public:
    // Without a backend the system is silent (NullAudioBackend).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds an audio system with `backend` (null: silent) to the runtime, or returns the
    // one it already has (then `backend` is dropped, with a warning in the log).
    static AudioSystem& Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend = nullptr);
    // Opens an OpenAL Soft device (empty name: the system's default); when none opens,
    // the system is silent and the log says why.
    static AudioSystem& InstallWithDevice(Runtime& runtime, const std::string& deviceName = "");
    // The current runtime's audio system, or nullptr.
    static AudioSystem* Current();
    // The current runtime's audio system, installing a silent one when it has none.
    static AudioSystem& Ensure();

    AudioBackend& backend() { return *_backend; }
    const AudioBackend& backend() const { return *_backend; }
    // The listener sounds are heard from: the first enabled one, or nullptr.
    AudioListener* activeListener() const;

    void BeginFrame() override;       // playback clocks move on by the real time elapsed
    void AfterLateUpdate() override;  // volumes, pitches and positions go to the device

    // Bookkeeping for sources and listeners.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void ReportNoFreeChannel();

private:
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    double _lastRealTime = 0.0;
    bool _warnedNoChannel = false;
};

}  // namespace engine
