#pragma once
// Builders of the stunt world's pieces, one per layout kind. Each creates its object
// tree under `parent` at the piece's position and yaw, with its colliders, triggers,
// game components and visuals, and returns the piece's root.

#include <vector>

#include <glm/glm.hpp>

#include "content/world/WorldLayout.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
}

namespace content::world {

// The ground's height at (x, z), metres: flat 0 with the layout's hills and basins,
// and a berm along the edges.
float GroundHeight(const GroundLayout& ground, float x, float z);
// The driveable terrain: a heightfield mesh on a MeshCollider, lit, receiving shadows.
engine::GameObject* BuildGround(const GroundLayout& ground, engine::GameObject* parent);

engine::GameObject* BuildRamp(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildStuntRamp(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildUnderRamp(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildBridge(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildLoop(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildSpawnPoint(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildCrate(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildBarrel(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildToiletRoll(const PieceLayout& piece, engine::GameObject* parent);
engine::GameObject* BuildWater(const PieceLayout& piece, engine::GameObject* parent);
// The closed smooth curve (Catmull-Rom) a route's points describe, `perSpan` samples
// between two points: the road's centre line, and the line traffic should follow.
std::vector<glm::vec3> RouteCurve(const std::vector<glm::vec3>& points, int perSpan);
// The road drawn along a car route (on the ground), and the route's named points.
engine::GameObject* BuildRoad(const PieceLayout& route, const GroundLayout& ground, engine::GameObject* parent);
engine::GameObject* BuildRoutePoints(const PieceLayout& route, engine::GameObject* routes);

// The shape of a loop piece's track, in the piece's own axes.
engine::Primitives::LoopTrackShape LoopShape(const PieceLayout& loop);
// The heading (degrees about +Y) a car must drive into a loop so that it runs along the
// loop's sideways shift and comes out beside its entry.
float LoopApproachYaw(const PieceLayout& loop);
// Height of a spawn marker above the ground, metres: a power-up placed there stands on
// the ground.
inline constexpr float kSpawnMarkerHeight = 0.6f;

}  // namespace content::world
