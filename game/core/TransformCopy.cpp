/*
 * Copies world position and rotation into a new shared record, which later transform changes leave
 * untouched.
 */
#include "game/core/TransformCopy.h"

#include "engine/core/Transform.h"

std::shared_ptr<TransformCopy> TransformCopy::Create(const engine::Transform& fromTransform) {
    auto copy = std::make_shared<TransformCopy>();
    copy->position = fromTransform.position();
    copy->rotation = fromTransform.rotation();
    return copy;
}
