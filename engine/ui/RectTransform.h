#pragma once
// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and
// the size beyond the anchors' spread, all in canvas units (y up). It sits beside the
// object's Transform; the Transform's local scale and rotation (about the pivot) scale
// and turn the element and its children, so clips can animate them; the Transform's
// position is not used by the UI. A UI object without a RectTransform fills its parent.

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};         // fraction of the parent rect, (0, 0) = bottom-left
    Vector2 anchorMax{0.5f, 0.5f};         // fraction of the parent rect, (1, 1) = top-right
    Vector2 pivot{0.5f, 0.5f};             // fraction of this rect the element turns and scales about
    Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units from the anchors' pivot point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};     // canvas units added to the anchors' spread

    // The RectTransform of the object, added when it has none.
    static RectTransform* Ensure(GameObject* object);

    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners, no offsets: the element covers its parent.
    void StretchToParent();
    // Edges' distances from the anchors, canvas units (lower-left and upper-right).
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The rect relative to the pivot, canvas units (x = -pivot.x * width), as laid out now.
    Rect rect() const;
    // The rect in canvas space, before any scale or rotation, canvas units.
    Rect canvasRect() const;
    // Corners on screen in pixels, top-left, top-right, bottom-right, bottom-left of the
    // element (scale and rotation applied). All zero when not under a canvas.
    std::array<Vector2, 4> GetScreenCorners() const;
    // Bounding box of the screen corners, pixels.
    ScreenRect screenRect() const;
    // The screen point in this rect's pivot-relative coordinates; false when the element
    // is not under a canvas or is scaled to nothing.
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
};

}  // namespace engine::ui
