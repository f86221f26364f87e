#pragma once
// The two mixer groups every source plays through, music and effects, each with its own
// volume under the master volume (AudioListener::volume), as a game's options set them.
// Process-wide like the master volume: it lasts across runtimes and scenes.

namespace engine {

enum class AudioMixerGroup { Effects, Music };

class AudioMixer {
public:
    // 0 (silent) .. 1 (full); clamped, a value that is not a number is ignored.
    static float volume(AudioMixerGroup group);
    static void SetVolume(AudioMixerGroup group, float volume);
};

}  // namespace engine
