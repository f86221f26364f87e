/*
 * Computes the level of a note directly from the time asked for and keeps no running state, so
 * times may be asked for in any order. The release starts from the level the held part has at
 * note-off, so a note let go during its attack or decay fades from there.
 */
#include "content/sounds/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {

namespace {
// 1 at x = 0 falling to 0 at x = 1, bent by `curve`. Whole curves skip pow: envelopes
// run once per sample of every note.
float Fall(float x, float curve) {
    const float r = 1.0f - std::clamp(x, 0.0f, 1.0f);
    if (curve == 1.0f) return r;
    if (curve == 2.0f) return r * r;
    if (curve == 3.0f) return r * r * r;
    if (curve == 4.0f) return (r * r) * (r * r);
    return std::pow(r, curve);
}
}  // namespace

Envelope Envelope::ADSR(float attack, float decay, float sustain, float release, float curve) {
    Envelope e;
    e.attack = attack;
    e.decay = decay;
    e.sustain = sustain;
    e.release = release;
    e.curve = curve;
    return e;
}

Envelope Envelope::Percussive(float attack, float decay, float curve) {
    return ADSR(attack, decay, 0.0f, 0.0f, curve);
}

float Envelope::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    const float c = std::max(1.0f, curve);
    auto heldLevel = [&](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        const float d = u - attack;
        // A zero decay goes straight to the sustain level and never reaches the division below.
        if (decay <= 0.0f || d >= decay) return sustain;
        return sustain + (1.0f - sustain) * Fall(d / decay, c);
    };
    if (t < held) return heldLevel(t);
    if (release <= 0.0f) return 0.0f;
    // With a level of 0.8 at note-off, a release of 0.05 and a curve of 2, the level 0.025 s later
    // is 0.8 × 0.5² = 0.2.
    return heldLevel(held) * Fall((t - held) / release, c);
}

}  // namespace content::sounds
