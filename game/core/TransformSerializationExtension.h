#pragma once
// Taking a full record of a transform (world position and rotation plus local scale),
// for the power-ups, which report where they stood when they are collected or expire.

#include <memory>

#include "game/core/TransformCopy.h"

namespace engine {
class Transform;
}

class TransformSerializationExtension {
public:
    static std::shared_ptr<TransformCopy> SaveWorld(const engine::Transform& transform);
};
