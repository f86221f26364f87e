// Recipes of the interface sounds: clicks, beeps, chimes and jingles.

#include <cmath>

#include "content/sounds/BiquadFilter.h"
#include "content/sounds/NoiseSource.h"
#include "content/sounds/RecipeTools.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"

namespace content::sounds {

namespace {

using Wave = Oscillator::Wave;

// A beep with a little of its third harmonic: clear but not harsh.
SoundBuffer Beep(double hz, float held, float release) {
    const Envelope env = Envelope::ADSR(0.004f, 0.03f, 0.8f, release, 2.0f);
    SoundBuffer out = Note(kEffectsRate, Wave::Sine, hz, env, held);
    // The harmonic uses the same envelope and held time as the fundamental, so the two fade
    // together and the tone keeps its colour to the end.
    out.Mix(Note(kEffectsRate, Wave::Sine, hz * 3.0, env, held), 0.0, 0.18f);
    return out;
}

}  // namespace

std::unique_ptr<engine::AudioClip> ButtonClick() {
    SoundBuffer out(kEffectsRate, 0.06);
    Oscillator tone(Wave::Sine, kEffectsRate);
    NoiseSource noise(11);
    BiquadFilter crisp(BiquadFilter::Type::HighPass, 3000.0f, 0.7f, kEffectsRate);
    // Both envelopes are read below with a held time of 1 s, far beyond the 0.06 s buffer.
    // Percussive has no release, so a held time shorter than the fall would cut the sound off. The
    // body is silent after 0.0455 s and the tick after 0.0042 s, both inside the buffer.
    const Envelope body = Envelope::Percussive(0.0005f, 0.045f, 4.0f);
    const Envelope tick = Envelope::Percussive(0.0002f, 0.004f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeOf(i);
        out[i] = 0.8f * tone.Next(1800.0) * body.At(t, 1.0f) + 0.5f * crisp.Process(noise.Next()) * tick.At(t, 1.0f);
    }
    return FinishOneShot(out, "ButtonClick", 0.8f);
}

std::unique_ptr<engine::AudioClip> CountdownBeep() {
    SoundBuffer out = Beep(NoteHz(81), 0.15f, 0.05f);  // A5
    return FinishOneShot(out, "CountdownBeep", 0.8f);
}

// The longer hold, 0.4 s against 0.15 s, sets this apart from CountdownBeep by length as well as
// by pitch.
std::unique_ptr<engine::AudioClip> CountdownGo() {
    SoundBuffer out = Beep(NoteHz(93), 0.4f, 0.1f);  // A6, an octave above
    return FinishOneShot(out, "CountdownGo", 0.85f);
}

std::unique_ptr<engine::AudioClip> ScoreChime() {
    SoundBuffer out(kEffectsRate, 0.75);
    out.Mix(Bell(kEffectsRate, NoteHz(88), 0.45f), 0.0);         // E6
    // This bell enters 0.09 s after the first, so the pair is heard as a step up of seven
    // semitones and not as a chord.
    out.Mix(Bell(kEffectsRate, NoteHz(95), 0.55f), 0.09, 0.9f);  // B6
    return FinishOneShot(out, "ScoreChime", 0.8f);
}

std::unique_ptr<engine::AudioClip> WarningBeep() {
    SoundBuffer out(kEffectsRate, 0.25);
    // Held for 0.2 s and released over 0.03 s, the note is silent at 0.23 s, just inside the 0.25
    // s buffer.
    const Envelope env = Envelope::ADSR(0.003f, 0.02f, 0.9f, 0.03f);
    SoundBuffer square = Note(kEffectsRate, Wave::Square, 1000.0, env, 0.2f);
    BiquadFilter soften(BiquadFilter::Type::LowPass, 4000.0f, 0.7f, kEffectsRate);
    // The filter carries state from one sample to the next, so the loop has to run from the first
    // sample to the last.
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = soften.Process(square[i]);
    out.Mix(square, 0.0);
    return FinishOneShot(out, "WarningBeep", 0.75f);
}

std::unique_ptr<engine::AudioClip> EndJingle() {
    SoundBuffer out(kEffectsRate, 2.2);
    const int melody[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    const Envelope pluck = Envelope::ADSR(0.005f, 0.12f, 0.5f, 0.15f, 2.0f);
    // The notes start at 0, 0.14, 0.28 and 0.42 s. Each is held for 0.12 s and released over 0.15
    // s, so it still sounds when the next begins, and the last one fades out at 0.69 s, under the
    // chord that enters at 0.6 s.
    for (int i = 0; i < 4; ++i) {
        const double at = 0.14 * i;
        out.Mix(Note(kEffectsRate, Wave::Triangle, NoteHz(melody[i]), pluck, 0.12f), at, 0.8f);
        out.Mix(Note(kEffectsRate, Wave::Square, NoteHz(melody[i]), pluck, 0.12f), at, 0.12f);
    }
    // The closing chord rings, with a bell on top.
    const Envelope chord = Envelope::ADSR(0.01f, 0.3f, 0.6f, 0.6f, 2.0f);
    // The chord starts at 0.6 s, is held for 0.9 s and fades over 0.6 s, so it ends at 2.1 s;
    // longer times need a longer buffer than 2.2 s.
    for (int note : {72, 76, 79, 84}) {
        out.Mix(Note(kEffectsRate, Wave::Triangle, NoteHz(note), chord, 0.9f), 0.6, 0.35f);
    }
    out.Mix(Bell(kEffectsRate, NoteHz(96), 1.2f), 0.6, 0.5f);
    return FinishOneShot(out, "EndJingle", 0.8f);
}

std::unique_ptr<engine::AudioClip> PickupCollected() {
    SoundBuffer out(kEffectsRate, 0.3);
    const Envelope blip = Envelope::ADSR(0.003f, 0.04f, 0.7f, 0.05f, 2.0f);
    out.Mix(Note(kEffectsRate, Wave::Square, NoteHz(83), blip, 0.06f), 0.0, 0.5f);   // B5
    // The second note enters while the first is still in its release, and is silent at 0.07 + 0.14
    // + 0.05 = 0.26 s.
    out.Mix(Note(kEffectsRate, Wave::Square, NoteHz(88), blip, 0.14f), 0.07, 0.5f);  // E6
    BiquadFilter soften(BiquadFilter::Type::LowPass, 5000.0f, 0.7f, kEffectsRate);
    // Filtering the finished mix lets one filter serve both overlapping notes.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = soften.Process(out[i]);
    return FinishOneShot(out, "PickupCollected", 0.75f);
}

std::unique_ptr<engine::AudioClip> RepairSpawn() {
    SoundBuffer out(kEffectsRate, 0.7);
    const int notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    // The last bell starts at 0.28 s, which leaves it 0.42 s of the buffer to ring.
    for (int i = 0; i < 5; ++i) out.Mix(Bell(kEffectsRate, NoteHz(notes[i]), 0.3f), 0.07 * i, 0.7f);
    return FinishOneShot(out, "RepairSpawn", 0.75f);
}

}  // namespace content::sounds
