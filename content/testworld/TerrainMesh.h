#pragma once
// A gently rolling terrain as a static triangle mesh: a grid of cells, two triangles
// each, with heights from smooth seeded value noise. 100 × 100 cells give the 20,000
// triangles the physics benchmark drives on.

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsMesh.h"

namespace engine {
class GameObject;
}

namespace testworld {

struct TerrainSettings {
    int cellsX = 100;
    int cellsZ = 100;
    float cellSize = 4.0f;    // metres
    float amplitude = 1.5f;   // metres, largest height above or below 0
    float feature = 40.0f;    // metres between noise lattice points
    std::uint32_t seed = 7;
};

// Vertices centred on the origin in X and Z; heights around y = 0.
engine::PhysicsMesh MakeTerrainMesh(const TerrainSettings& settings = {});
// The height of the mesh's surface at (x, z), metres (bilinear over the grid's triangles).
float TerrainHeight(const TerrainSettings& settings, float x, float z);
// A static object with a MeshCollider of the terrain.
engine::GameObject* BuildTerrain(const TerrainSettings& settings = {});

}  // namespace testworld
