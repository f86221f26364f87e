#pragma once
// Engine internal: the wheel simulation (see WheelCollider for the model). Each
// sub-step, per body: cast every wheel's ray, apply the suspension, then solve the tyre
// forces of all its wheels together (a few sequential passes with accumulated, clamped
// impulses) so that no wheel overshoots the slip of another.

#include <memory>

namespace engine::physics_detail {

struct WorldState;

class WheelSolver {
public:
    WheelSolver();
    ~WheelSolver();
    WheelSolver(const WheelSolver&) = delete;
    WheelSolver& operator=(const WheelSolver&) = delete;

    // Clears the state of wheels that do not act on any simulated body.
    void RefreshStates(WorldState& world);
    // One physics sub-step of `dt` seconds for every body with wheels, in the bodies'
    // vehicle sub-steps: springs, then gravity and gathered forces (these bodies are
    // integrated here, not with the others), then the tyres.
    void Step(WorldState& world, float dt);

private:
    struct Frame;
    std::unique_ptr<Frame> _frame;
};

}  // namespace engine::physics_detail
