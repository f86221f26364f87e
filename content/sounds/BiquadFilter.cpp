/*
 * Works out the coefficients of a second-order filter and runs a signal through it one sample at a
 * time. The constructor and SetCutoff both go through Update, which rewrites the coefficients but
 * leaves the two state values of Process alone, so a sweep carries on without a restart. Samples
 * must be fed in order, with a separate filter for each signal.
 */
#include "content/sounds/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {

BiquadFilter::BiquadFilter(Type type, float cutoff, float q, int sampleRate)
    : _type(type), _cutoff(cutoff), _q(std::max(0.05f, q)), _sampleRate(static_cast<float>(sampleRate > 0 ? sampleRate : 44100)) {
    Update();
}

void BiquadFilter::SetCutoff(float cutoff) {
    _cutoff = cutoff;
    Update();
}

void BiquadFilter::Update() {
    // At 44100 Hz the upper limit is 21609 Hz, which keeps w below pi and so alpha above zero.
    const float fc = std::clamp(_cutoff, 10.0f, 0.49f * _sampleRate);
    const float w = 2.0f * 3.14159265f * fc / _sampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * _q);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (_type) {
        case Type::LowPass:
            b0 = (1.0f - cw) * 0.5f;
            b1 = 1.0f - cw;
            b2 = b0;
            break;
        case Type::HighPass:
            b0 = (1.0f + cw) * 0.5f;
            b1 = -(1.0f + cw);
            b2 = b0;
            break;
        case Type::BandPass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    const float a0 = 1.0f + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0f * cw / a0;
    _a2 = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float x) {
    // Transposed direct form II: two state values, stable under cutoff changes.
    const float y = _b0 * x + _z1;
    _z1 = _b1 * x - _a1 * y + _z2;
    // The line above needs the old _z2, so this one has to come second.
    _z2 = _b2 * x - _a2 * y;
    return y;
}

}  // namespace content::sounds
