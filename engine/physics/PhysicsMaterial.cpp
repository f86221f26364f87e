/*
 * Reduces the friction and the bounciness of two touching materials to one number each: a side's
 * friction is first the larger of its two coefficients, never below 0, and Combine then merges
 * both sides.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {

float PhysicsMaterial::Combine(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    // The enum's declaration order is the priority, so Average against Multiply multiplies: 0.6
    // and 0.5 give 0.3.
    switch (std::max(modeA, modeB)) {
        case PhysicsCombine::Average: return 0.5f * (a + b);
        case PhysicsCombine::Minimum: return std::min(a, b);
        case PhysicsCombine::Multiply: return a * b;
        case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

float PhysicsMaterial::CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    const float fa = std::max(0.0f, std::max(a.staticFriction, a.dynamicFriction));
    const float fb = std::max(0.0f, std::max(b.staticFriction, b.dynamicFriction));
    return Combine(fa, a.frictionCombine, fb, b.frictionCombine);
}

float PhysicsMaterial::CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    const float r = Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
    return std::clamp(r, 0.0f, 1.0f);
}

}  // namespace engine
