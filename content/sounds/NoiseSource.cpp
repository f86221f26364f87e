#include "content/sounds/NoiseSource.h"

namespace content::sounds {

NoiseSource::NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {
    for (int i = 0; i < 4; ++i) Next();  // spread small seeds
}

float NoiseSource::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // 24 high bits give an exact float in [0, 1).
    const float unit = static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
    return unit * 2.0f - 1.0f;
}

float NoiseSource::Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

}  // namespace content::sounds
