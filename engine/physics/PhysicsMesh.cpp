/*
 * Checks a mesh's index list against its vertex count and describes the first problem as text.
 */
#include "engine/physics/PhysicsMesh.h"

namespace engine {

std::string PhysicsMesh::Validate() const {
    if (indices.size() % 3 != 0) {
        return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    const int count = static_cast<int>(vertices.size());
    // With no vertices count is 0 and the first index is already reported, while an empty mesh
    // passes.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || indices[i] >= count) {
            return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
                   std::to_string(count) + " vertices";
        }
    }
    return {};
}

}  // namespace engine
