#pragma once
// Surface properties of a collider: how it grips and how it bounces. When two
// colliders touch, each property is combined from both sides by the mode with the
// higher priority (Average < Minimum < Multiply < Maximum).

namespace engine {

enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float dynamicFriction = 0.6f;  // coefficient while sliding, >= 0
    float staticFriction = 0.6f;   // coefficient at rest, >= 0 (the solver uses the larger of the two)
    float bounciness = 0.0f;       // restitution, 0 (no bounce) .. 1 (elastic)
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;

    // Combines a property of two touching materials.
    static float Combine(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);
    // The friction coefficient and restitution the solver uses for a contact of a and b.
    static float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
};

}  // namespace engine
