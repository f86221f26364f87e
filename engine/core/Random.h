#pragma once
// The game's random generator: one seeded sequence per process, so a run with the same
// seed and inputs repeats exactly.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // The generator's whole state as text, and back (false when `text` is not one): a
    // recording that starts mid-session sets the sequence where it stood.
    static std::string State();
    static bool SetState(const std::string& text);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();
};

}  // namespace engine
