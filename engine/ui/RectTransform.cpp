/*
 * Edits an element's anchors and offsets, and answers questions about where it lies. The queries
 * ask UILayout::Resolve for the element's frame on each call and store nothing here, so the
 * component must be attached to an object. Screen points pass through that frame, which carries
 * scale and rotation.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    anchoredPosition = Vector2(0.0f);
    sizeDelta = Vector2(0.0f);
}

// Moves the lower-left edges and leaves the upper-right ones alone. With pivot 0.5, size 100 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so offsetMax is
// still 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

Rect RectTransform::canvasRect() const { return UILayout::Resolve(*gameObject()).rect; }

Rect RectTransform::rect() const {
    const Rect r = canvasRect();
    return Rect{-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const ElementFrame frame = UILayout::Resolve(*gameObject());
    if (!frame.valid()) return {};
    const Rect& r = frame.rect;
    return {frame.ToScreen({r.x, r.y + r.height}), frame.ToScreen({r.x + r.width, r.y + r.height}),
            frame.ToScreen({r.x + r.width, r.y}), frame.ToScreen({r.x, r.y})};
}

// Outside a canvas the corners are all zero, so this is an empty rectangle at the origin.
ScreenRect RectTransform::screenRect() const {
    const auto corners = GetScreenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
    const ElementFrame frame = UILayout::Resolve(*gameObject());
    Vector2 p;
    // On failure localPoint keeps whatever the caller had in it.
    if (!frame.ToLocal(screenPoint, p)) return false;
    const Vector2 pivotPoint = frame.rect.min() + pivot * frame.rect.size();
    localPoint = p - pivotPoint;
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    const ElementFrame frame = UILayout::Resolve(*gameObject());
    Vector2 p;
    return frame.ToLocal(screenPoint, p) && frame.rect.Contains(p);
}

}  // namespace engine::ui
