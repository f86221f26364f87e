#pragma once
// A spring with a damper pulling toward a target. Used by wheel suspensions (N/m,
// N·s/m, target as a fraction of the travel) and by hinge springs (N·m/rad, N·m·s/rad,
// target angle in degrees).

namespace engine {

struct JointSpring {
    float spring = 0.0f;          // stiffness
    float damper = 0.0f;          // damping against the speed of the motion
    float targetPosition = 0.0f;  // rest position the spring pulls toward
};

}  // namespace engine
