/*
 * Computes the drawn colour, and looks up the rect and root canvas on each call rather than
 * storing them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return UILayout::FindRootCanvas(*gameObject()); }

Color Graphic::DrawColor(const VisitState& state) const {
    Color c = _color * _tint;
    // Alpha 0.8 under a group at 0.5 draws at 0.4.
    c.a *= state.group.alpha;
    return c;
}

void Graphic::Awake() { UISystem::Ensure(); }

}  // namespace engine::ui
