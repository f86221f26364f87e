#pragma once
// Small pieces the sound recipes share: a note on an oscillator, a struck bell, the
// equal-tempered pitch of a note number, and the finishing steps of a clip.

#include <memory>
#include <string>

#include "content/sounds/Envelope.h"
#include "content/sounds/Oscillator.h"
#include "content/sounds/SoundBuffer.h"

namespace engine {
class AudioClip;
}

namespace content::sounds {

inline constexpr int kEffectsRate = 44100;  // Hz, for effects
inline constexpr int kMusicRate = 22050;    // Hz, for the music loop

// Hz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int note);

// One note of `wave` at `hz` shaped by `envelope`, held `held` seconds; the buffer
// lasts until the release ends.
SoundBuffer Note(int sampleRate, Oscillator::Wave wave, double hz, const Envelope& envelope, float held);

// A struck metal bar: three inharmonic partials dying away over about `decay` seconds.
SoundBuffer Bell(int sampleRate, double hz, float decay);

// Normalises to `peak`, fades the very start and end (no click) and makes the clip.
std::unique_ptr<engine::AudioClip> FinishOneShot(SoundBuffer& buffer, const std::string& name, float peak = 0.9f);
// Normalises a loop to `peak` and makes the clip (its ends already meet).
std::unique_ptr<engine::AudioClip> FinishLoop(SoundBuffer& buffer, const std::string& name, float peak = 0.8f);

}  // namespace content::sounds
