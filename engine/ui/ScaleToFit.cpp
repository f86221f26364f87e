/*
 * Compares the element's rectangle with its parent's, both resolved afresh on each call, and
 * writes the smaller ratio as a uniform x and y scale.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

float ScaleToFit::FittingScale() const {
    const Transform* parent = transform()->parent();
    if (!parent) return 1.0f;
    const ElementFrame own = UILayout::Resolve(*gameObject());
    const ElementFrame outer = UILayout::Resolve(*parent->gameObject());
    if (!own.valid() || !outer.valid() || own.rect.width <= 0.0f || own.rect.height <= 0.0f) return 1.0f;
    // With a margin of 24, a parent 720 high leaves 672, so an element 960 high gets 0.7.
    const float room = 2.0f * std::max(0.0f, margin);
    const float across = std::max(0.0f, outer.rect.width - room) / own.rect.width;
    const float down = std::max(0.0f, outer.rect.height - room) / own.rect.height;
    // The lower limit keeps the scale above zero when the margins use up the parent.
    return std::clamp(std::min(across, down), 1e-3f, 1.0f);
}

void ScaleToFit::Apply() {
    const float scale = FittingScale();
    if (transform()->localScale() != glm::vec3(scale, scale, 1.0f)) transform()->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace engine::ui
