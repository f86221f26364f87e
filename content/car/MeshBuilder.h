#pragma once
// Builds faceted procedural meshes from flat polygons, one submesh per material slot.
// Each face is given a point inside the solid it bounds and is turned to face away
// from it, so callers list corners in any order around the face.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace content::car {

class MeshBuilder {
public:
    explicit MeshBuilder(int submeshes) : _triangles(static_cast<std::size_t>(submeshes)) {}

    // A convex flat polygon (corners in order around it), facing away from `inside`.
    void Face(const std::vector<glm::vec3>& corners, int submesh, const glm::vec3& inside);

    // A solid whose side outline is the convex polygon `profile` of (z, y) points, in
    // order around it, extruded across x from -halfWidth to +halfWidth at the bottom;
    // corners narrow linearly to `topHalfWidth` at the top of the outline (a tumblehome
    // or bevel). `edgeSubmesh[i]` is the slot of the face along profile edge i -> i+1
    // (the last entry repeats when the list is shorter); the two sides use `sideSubmesh`.
    void Prism(const std::vector<glm::vec2>& profile, float halfWidth, float topHalfWidth,
               const std::vector<int>& edgeSubmesh, int sideSubmesh, const glm::vec3& offset = glm::vec3(0.0f));

    // A box with its edges chamfered by `bevel` metres (at most half the smallest edge).
    void BeveledBox(const glm::vec3& center, const glm::vec3& size, float bevel, int submesh);

    std::shared_ptr<engine::Mesh> Build(const char* name) const;

private:
    std::vector<glm::vec3> _vertices;
    std::vector<std::vector<std::uint32_t>> _triangles;
};

}  // namespace content::car
