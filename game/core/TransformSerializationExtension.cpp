/*
 * Builds on TransformCopy::Create and adds the local scale, which that call leaves at zero.
 */
#include "game/core/TransformSerializationExtension.h"

#include "engine/core/Transform.h"

std::shared_ptr<TransformCopy> TransformSerializationExtension::SaveWorld(const engine::Transform& transform) {
    std::shared_ptr<TransformCopy> copy = TransformCopy::Create(transform);
    copy->localScale = transform.localScale();
    return copy;
}
