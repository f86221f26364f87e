#pragma once
// Engine internal: the joints' Bullet constraints - creating them once both bodies are
// simulated, keeping their frames when a centre of mass moves, and breaking them when
// a step needed more force or torque than they can take.

namespace engine {
class Joint;
class Rigidbody;
}

namespace engine::physics_detail {

struct WorldState;

// Creates the constraints of enabled joints whose bodies are both in the world.
void CreatePendingConstraints(WorldState& world);
void DestroyConstraint(WorldState& world, Joint& joint);
// Removes every constraint that uses the body (before the body leaves Bullet).
void DestroyConstraintsOf(WorldState& world, const Rigidbody& body);
// Re-expresses the frames of the body's constraints after its centre of mass moved.
void RefreshConstraintFrames(WorldState& world, const Rigidbody& body);
// Before each sub-step.
void ResetJointFeedback(WorldState& world);
// After each sub-step: breaks overloaded joints and queues OnJointBreak.
void BreakOverloadedJoints(WorldState& world);

}  // namespace engine::physics_detail
