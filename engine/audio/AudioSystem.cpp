/*
 * Connects the sources and listeners to one backend and drives them in two steps a frame.
 * BeginFrame moves the source clocks on by the real time elapsed; AfterLateUpdate sends the
 * listener and the source parameters to the backend, then lets it clean up. The lists hold raw
 * pointers which the objects add and remove themselves, so each one must unregister before it
 * dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace engine {

// Starting from the present time keeps the first BeginFrame from counting time before the system
// existed.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      _lastRealTime(Time::RealTimeExact()) {}

AudioSystem::~AudioSystem() {
    // Sources must forget their channels now: _backend is destroyed right after this body, and
    // they would otherwise still reach it through their stored pointer.
    for (AudioSource* source : _sources) source->OnAudioSystemGone();
    _sources.clear();
}

AudioSystem& AudioSystem::Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend) {
    if (AudioSystem* existing = runtime.GetSubsystem<AudioSystem>()) {
        if (backend) services::Log::Warning("audio: an audio system is already installed; keeping its backend");
        return *existing;
    }
    return *runtime.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem& AudioSystem::InstallWithDevice(Runtime& runtime, const std::string& deviceName) {
    // Checked before opening, so a second call does not open another device for nothing.
    if (AudioSystem* existing = runtime.GetSubsystem<AudioSystem>()) return *existing;
    OpenALAudioBackend::Options options;
    options.deviceName = deviceName;
    std::string error;
    std::unique_ptr<AudioBackend> backend = OpenALAudioBackend::Open(options, &error);
    if (!backend) services::Log::Warning("audio: " + error + "; the game runs without sound");
    // After a failed open the backend is null, and the constructor puts a NullAudioBackend in its
    // place.
    return Install(runtime, std::move(backend));
}

AudioSystem* AudioSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->GetSubsystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Ensure() {
    if (AudioSystem* system = Current()) return *system;
    return Install(Runtime::Current());
}

// The order is that of enabling: a listener that is disabled and enabled again goes to the back of
// the list.
AudioListener* AudioSystem::activeListener() const {
    for (AudioListener* l : _listeners) {
        if (!l->IsDestroyed() && l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

void AudioSystem::BeginFrame() {
    const double now = Time::RealTimeExact();
    // A clock that steps back counts as no time, so no sound runs backwards.
    const double elapsed = std::max(0.0, now - _lastRealTime);
    _lastRealTime = now;
    // A source may be destroyed by nothing here, but copy anyway: Advance must not
    // depend on the list staying put.
    const std::vector<AudioSource*> sources = _sources;
    for (AudioSource* source : sources) source->AdvancePlayback(elapsed);
}

void AudioSystem::AfterLateUpdate() {
    AudioListenerParams listener;
    // The gain is set even without a listener; position and rotation then keep their defaults.
    listener.gain = AudioListener::volume();
    if (AudioListener* l = activeListener()) {
        listener.position = l->transform()->position();
        listener.rotation = l->transform()->rotation();
    }
    _backend->SetListener(listener);
    for (AudioSource* source : _sources) source->SyncOutput();
    _backend->CollectGarbage();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::Register(AudioListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) {
        _listeners.push_back(&listener);
    }
}

void AudioSystem::Unregister(AudioListener& listener) { std::erase(_listeners, &listener); }

void AudioSystem::ReportNoFreeChannel() {
    // One warning for the life of the system, or a busy scene would repeat it for every sound.
    if (_warnedNoChannel) return;
    _warnedNoChannel = true;
    services::Log::Warning("audio: all " + std::to_string(_backend->channelCount()) +
                           " sound channels are busy; further sounds play silently");
}

}  // namespace engine
