/*
 * Copies the placement that matches the root canvas's shape into the element's RectTransform.
 * Apply records the orientation it used in _appliedPortrait, and LateUpdate compares that with the
 * current one each frame, applying again only on a difference.
 */
#include "engine/ui/OrientationPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

bool OrientationPlacement::IsPortrait() const {
    const Canvas* canvas = UILayout::FindRootCanvas(*gameObject());
    if (!canvas) return false;
    const Rect r = canvas->canvasRect();
    // A square canvas counts as landscape.
    return r.height > r.width;
}

void OrientationPlacement::Apply() {
    const bool portraitNow = IsPortrait();
    const Placement& p = portraitNow ? portrait : landscape;
    RectTransform* rect = RectTransform::Ensure(gameObject());
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->anchoredPosition = p.anchoredPosition;
    rect->sizeDelta = p.sizeDelta;
    _appliedPortrait = portraitNow;
}

void OrientationPlacement::OnEnable() { Apply(); }

void OrientationPlacement::LateUpdate() {
    if (!_appliedPortrait || *_appliedPortrait != IsPortrait()) Apply();
}

}  // namespace engine::ui
