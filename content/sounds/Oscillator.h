#pragma once
// A periodic waveform at a frequency that may change from sample to sample. Square
// and saw are band-limited at their edges (polyBLEP) so high notes do not alias.

namespace content::sounds {

class Oscillator {
public:
    enum class Wave { Sine, Square, Saw, Triangle };

    // `sampleRate` in Hz; `phase` in cycles, [0, 1).
    Oscillator(Wave wave, int sampleRate, double phase = 0.0);

    // The next sample, in [-1, 1], at `hz`.
    float Next(double hz);
    double phase() const { return _phase; }

private:
    Wave _wave;
    double _sampleRate;
    double _phase;
};

}  // namespace content::sounds
