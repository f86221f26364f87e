#pragma once
// Triangle data for a MeshCollider: vertex positions (object space, metres) and three
// indices per triangle. The render layer keeps its own mesh type; this is the plain
// geometry the physics needs.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PhysicsMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, each in [0, vertices.size())

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Empty when the mesh is usable; otherwise what is wrong with it.
    std::string Validate() const;
};

}  // namespace engine
