#pragma once
// How Rigidbody::AddForce and AddTorque read their argument.

namespace engine {

enum class ForceMode {
    Force,           // newtons (or N·m), spread over the next physics step; uses the mass
    Acceleration,    // m/s² (or rad/s²), spread over the next physics step; ignores the mass
    Impulse,         // N·s (or N·m·s), applied at once; uses the mass
    VelocityChange,  // m/s (or rad/s), applied at once; ignores the mass
};

}  // namespace engine
