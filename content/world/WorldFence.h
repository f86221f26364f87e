#pragma once
// The world's edge: a catch fence along a layout's Fence or RockFence piece, on a kerb
// or a bank of boulders, tall enough that no car launched off the ground near it clears
// it. Its top follows the highest ground within reach of each stretch, so it stands
// taller beside a hill, whose crest would throw a fast car higher.

#include "content/world/WorldLayout.h"

namespace engine {
class GameObject;
}

namespace content::world {

// Metres of the fence's stretches, each with its own height and collider.
inline constexpr float kFenceStretch = 6.0f;
// Metres around a stretch whose highest ground sets the stretch's top.
inline constexpr float kFenceReach = 45.0f;

// The top of the fence's stretch around world point (x, z), metres.
float FenceTop(const GroundLayout& ground, float x, float z, float rise);

// The fence along local x of `piece` (size: length, rise, thickness), with a box collider
// per stretch from below the ground to its top.
engine::GameObject* BuildFence(const PieceLayout& piece, const GroundLayout& ground, engine::GameObject* parent);

}  // namespace content::world
