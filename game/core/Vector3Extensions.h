#pragma once
// Vector shorthands of the game's code: difference, sum, and equality on the ground
// plane (x and z) ignoring height.

#include <glm/glm.hpp>

namespace Tarnwick::Extensions {

class Vector3Extensions {
public:
    static glm::vec3 Dec(const glm::vec3& self, const glm::vec3& dec) { return self - dec; }
    static glm::vec3 Add(const glm::vec3& self, const glm::vec3& add) { return self + add; }
    // True when x and z are exactly equal; y is ignored.
    static bool CompareXZ(const glm::vec3& self, const glm::vec3& other) {
        return self.x == other.x && self.z == other.z;
    }
};

}  // namespace Tarnwick::Extensions
