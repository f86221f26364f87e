/*
 * Generates hilly ground from seeded noise and answers its height at a point. NoiseHeight is the
 * one source of heights: MakeTerrainMesh samples it at grid corners and joins them into triangles,
 * and TerrainHeight samples the corners of one cell and interpolates on the same triangles, so it
 * follows the mesh and not the smooth noise between corners. A change to spacing or diagonal must
 * be made in both. BuildTerrain puts the mesh in a collider on a static object.
 */
#include "content/testworld/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"

namespace testworld {

using namespace engine;

namespace {

// Hash of a lattice point to [-1, 1]: the same seed always gives the same hills.
float Lattice(std::uint32_t seed, int i, int j) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(i) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(j) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float ValueNoise(std::uint32_t seed, float x, float z) {
    // Floor, not truncation, so -0.3 falls in cell -1 with fraction 0.7.
    const float fx = std::floor(x), fz = std::floor(z);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Lattice(seed, i, j), b = Lattice(seed, i + 1, j);
    const float c = Lattice(seed, i, j + 1), d = Lattice(seed, i + 1, j + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Two octaves, scaled so the result stays within ±amplitude.
float NoiseHeight(const TerrainSettings& s, float x, float z) {
    // Guards the divisions below against a zero or negative feature size.
    const float f = std::max(s.feature, 1e-3f);
    const float n = ValueNoise(s.seed, x / f, z / f) + 0.5f * ValueNoise(s.seed + 1, 2.0f * x / f, 2.0f * z / f);
    return s.amplitude * n / 1.5f;
}

float OriginX(const TerrainSettings& s) { return -0.5f * static_cast<float>(s.cellsX) * s.cellSize; }
float OriginZ(const TerrainSettings& s) { return -0.5f * static_cast<float>(s.cellsZ) * s.cellSize; }

}  // namespace

PhysicsMesh MakeTerrainMesh(const TerrainSettings& s) {
    PhysicsMesh mesh;
    const int nx = std::max(1, s.cellsX), nz = std::max(1, s.cellsZ);
    mesh.vertices.reserve(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float x = OriginX(s) + static_cast<float>(i) * s.cellSize;
            const float z = OriginZ(s) + static_cast<float>(j) * s.cellSize;
            mesh.vertices.emplace_back(x, NoiseHeight(s, x, z), z);
        }
    }
    mesh.indices.reserve(static_cast<std::size_t>(nx * nz * 6));
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Vertices run row by row along x, nx + 1 to a row. With nx = 2, cell (1, 1) has a =
            // 4, b = 5, c = 7, d = 8.
            const int a = j * (nx + 1) + i, b = a + 1, c = a + (nx + 1), d = c + 1;
            // Both triangles face up (+Y).
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

float TerrainHeight(const TerrainSettings& s, float x, float z) {
    // Points beyond the grid are not rejected: the noise goes on there though the mesh ends.
    const float gx = (x - OriginX(s)) / s.cellSize, gz = (z - OriginZ(s)) / s.cellSize;
    const float fx = std::floor(gx), fz = std::floor(gz);
    const float u = gx - fx, v = gz - fz;
    const float x0 = OriginX(s) + fx * s.cellSize, z0 = OriginZ(s) + fz * s.cellSize;
    const float ha = NoiseHeight(s, x0, z0), hb = NoiseHeight(s, x0 + s.cellSize, z0);
    const float hc = NoiseHeight(s, x0, z0 + s.cellSize), hd = NoiseHeight(s, x0 + s.cellSize, z0 + s.cellSize);
    // The cell is split along the b-c diagonal.
    if (u + v <= 1.0f) return ha + (hb - ha) * u + (hc - ha) * v;
    // Measured back from corner d. On the diagonal, at u = v = 0.5, both formulas give (hb + hc) /
    // 2, so the surface has no step.
    return hd + (hc - hd) * (1.0f - u) + (hb - hd) * (1.0f - v);
}

GameObject* BuildTerrain(const TerrainSettings& settings) {
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->SetStatic(true);
    terrain->AddComponent<MeshCollider>(std::make_shared<PhysicsMesh>(MakeTerrainMesh(settings)));
    return terrain;
}

}  // namespace testworld
