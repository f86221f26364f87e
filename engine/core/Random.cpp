/*
 * Every draw comes from one process-wide Mersenne Twister, so each call that draws moves the
 * sequence all callers share. The float and vector methods scale a fraction from Unit, while the
 * integer range uses the raw draw. Adding or reordering calls changes later results for the same
 * seed.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>
#include <sstream>

namespace engine {

namespace {
// The same generator and mapping on every compiler, so a seed means the same run.
std::mt19937& Generator() {
    static std::mt19937 generator(1u);
    return generator;
}
double Unit() { return static_cast<double>(Generator()()) / 4294967295.0; }  // [0, 1]
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

std::string Random::State() {
    std::ostringstream text;
    text << Generator();
    return text.str();
}

bool Random::SetState(const std::string& text) {
    std::istringstream in(text);
    // Parsing into a local generator leaves the running sequence untouched when the text is
    // rejected.
    std::mt19937 generator;
    in >> generator;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;  // more than one state
    Generator() = generator;
    return true;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Keeping the high 32 bits of the product scales the draw to 0..span-1: with span 6, a draw of
    // 2147483648 gives 3.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * Unit());
}

float Random::value() { return static_cast<float>(Unit()); }

glm::vec3 Random::onUnitSphere() {
    const double z = 2.0 * Unit() - 1.0;
    const double angle = 2.0 * M_PI * Unit();
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * static_cast<float>(std::cbrt(Unit())); }

glm::vec2 Random::insideUnitCircle() {
    const double angle = 2.0 * M_PI * Unit();
    // Area grows with the square of the radius, so the root stops points crowding the centre: 0.25
    // becomes 0.5.
    const double r = std::sqrt(Unit());
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

}  // namespace engine
