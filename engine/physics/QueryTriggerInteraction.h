#pragma once
// Whether a ray cast or overlap query reports trigger colliders.

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::queriesHitTriggers() (true unless changed)
    Ignore,     // never report triggers
    Collide,    // always report triggers
};

}  // namespace engine
