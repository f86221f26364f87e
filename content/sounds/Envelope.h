#pragma once
// The loudness of a note over time: attack to full, decay to the sustain level while
// the note is held, release to silence after. `curve` bends the decay and release
// (1 = straight lines, higher = a quick fall that tails off, like a struck string).

namespace content::sounds {

class Envelope {
public:
    float attack = 0.005f;   // seconds from 0 to 1
    float decay = 0.1f;      // seconds from 1 to sustain
    float sustain = 1.0f;    // level while held, 0..1
    float release = 0.05f;   // seconds from the level at note-off to 0
    float curve = 1.0f;      // >= 1

    static Envelope ADSR(float attack, float decay, float sustain, float release, float curve = 1.0f);
    // Struck sounds: attack, then a fall to silence over `decay` (sustain 0).
    static Envelope Percussive(float attack, float decay, float curve = 3.0f);

    // Level in [0, 1] at `t` seconds after note-on, for a note held `held` seconds.
    float At(float t, float held) const;
    // Seconds until the note is silent.
    float Length(float held) const { return held + release; }
};

}  // namespace content::sounds
