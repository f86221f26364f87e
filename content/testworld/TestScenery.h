#pragma once
// Static scenery for physics tests, the benchmark and the window build: a flat ground,
// a jump ramp and a wall. Every builder creates its object in the running scene,
// marked static, and returns it.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace testworld {

// A box whose top face is the plane y = topY, centred on (centerX, centerZ), size in
// metres along X and Z, 2 m thick.
engine::GameObject* BuildFlatGround(float topY = 0.0f, const glm::vec2& size = glm::vec2(600.0f, 600.0f),
                                    float centerX = 0.0f, float centerZ = 0.0f);

// A wedge standing on y = baseY: it rises along its forward axis (+Z turned by yaw)
// from the ground at `start` to `height` metres over `length`, `width` wide, and drops
// vertically at its far end. A static triangle mesh.
engine::GameObject* BuildJumpRamp(const glm::vec3& start, float yawDegrees = 0.0f, float width = 4.0f,
                                  float length = 8.0f, float height = 1.6f);

// A box wall centred at `center` (metres), `size` along its own X, Y, Z, turned by yaw.
engine::GameObject* BuildWall(const glm::vec3& center, const glm::vec3& size, float yawDegrees = 0.0f);

}  // namespace testworld
