#pragma once
// Holds a Bézier path in the scene, so that objects can find a path on an object and
// follow it. The path is in world space as it was built: moving the object that holds
// it does not move the path.

#include "engine/core/Component.h"
#include "engine/math/BezierPath.h"

namespace engine {

class BezierPathComponent final : public Component {
public:
    BezierPathComponent() = default;
    explicit BezierPathComponent(BezierPath path) : path(std::move(path)) {}

    BezierPath path;  // world space, metres
};

}  // namespace engine
