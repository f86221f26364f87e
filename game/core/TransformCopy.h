#pragma once
// A plain record of where a transform was at one moment: world position, world rotation
// and local scale. Spawn points hand these out and power-ups report them; they are
// shared and compared by identity (the pointer), never by value.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

class TransformCopy {
public:
    glm::vec3 position{0.0f};                      // metres, world space
    // A new record holds all four components 0, which is no rotation at all: readers
    // that may get an unfilled record must check before using it.
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};    // world space (w, x, y, z all 0 when new)
    glm::vec3 localScale{0.0f};                    // factor per axis, relative to the parent

    // The transform's world position and world rotation; localScale stays zero.
    static std::shared_ptr<TransformCopy> Create(const engine::Transform& fromTransform);
};
