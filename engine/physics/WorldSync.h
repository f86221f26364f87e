#pragma once
// Engine internal: brings the Bullet world in line with the scene before a step or a
// query - which colliders belong to which body, the compounds, standalone objects,
// joints, wheels, and the poses game code gave to transforms.

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::physics_detail {

struct WorldState;

// Everything: structure when it is dirty, then teleports, moved scenery and layers.
void SyncWorld(WorldState& world);
// Places triggers that ride on bodies at their bodies' current poses.
void PlaceAttachedTriggers(WorldState& world);
// Writes the simulated poses of the dynamic bodies to their transforms.
void WritePoses(WorldState& world);
// Removes the body from Bullet (and the constraints that use it).
void DetachBody(WorldState& world, Rigidbody& body);
// Removes the collider's standalone object from Bullet.
void DetachCollider(WorldState& world, Collider& collider);

}  // namespace engine::physics_detail
