#pragma once
// A two-pole filter (the audio cookbook's low-pass, high-pass and band-pass) for
// shaping noise and softening tones. Its cutoff may be moved while it runs; sweeps
// move it every few dozen samples.

namespace content::sounds {

class BiquadFilter {
public:
    enum class Type { LowPass, HighPass, BandPass };

    // `cutoff` in Hz (clamped below the Nyquist frequency), `q` the resonance (0.707: flat).
    BiquadFilter(Type type, float cutoff, float q, int sampleRate);

    void SetCutoff(float cutoff);
    float Process(float x);

private:
    void Update();

    Type _type;
    float _cutoff;
    float _q;
    float _sampleRate;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _z1 = 0, _z2 = 0;
};

}  // namespace content::sounds
