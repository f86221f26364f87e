#pragma once
// White noise from a fixed seed: the same seed gives the same samples on every run
// and machine (a xorshift generator, no library distributions).

#include <cstdint>

namespace content::sounds {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    float Next();                 // uniform in [-1, 1)
    float Uniform(float lo, float hi);  // uniform in [lo, hi)

private:
    std::uint32_t _state;
};

}  // namespace content::sounds
