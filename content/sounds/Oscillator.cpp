/*
 * Turns a running phase, counted in cycles, into one waveform sample per call. Next reads the wave
 * at the stored phase and only then advances it by |hz| / rate, so a new frequency bends the pitch
 * without a jump. Square and Saw add PolyBlep corrections at their edges.
 */
#include "content/sounds/Oscillator.h"

#include <cmath>

namespace content::sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Softens a unit step at phase 0 over one sample on either side.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, int sampleRate, double phase)
    : _wave(wave), _sampleRate(sampleRate > 0 ? sampleRate : 44100), _phase(phase - std::floor(phase)) {}

float Oscillator::Next(double hz) {
    const double dt = std::fabs(hz) / _sampleRate;
    const double p = _phase;
    double v = 0.0;
    switch (_wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * p);
            break;
        case Wave::Square: {
            v = p < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(p, dt);
            // The falling edge sits at 0.5; shifting by half a cycle moves it to 0, where PolyBlep
            // expects a step.
            double q = p + 0.5;
            q -= std::floor(q);
            v -= PolyBlep(q, dt);
            break;
        }
        case Wave::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Triangle:
            // 0 at phase 0, rising to 1 at a quarter, like the sine.
            v = p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
            break;
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return static_cast<float>(v);
}

}  // namespace content::sounds
