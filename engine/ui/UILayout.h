#pragma once
// Works out where UI elements are: each element's layout rect from its RectTransform
// and its parent's rect, and the map from canvas units to screen pixels with the
// scale and rotation of the element and its ancestors. Nothing is cached: every query
// reads the current values, so animated elements are always where they are drawn.

#include <glm/mat3x3.hpp>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct ElementFrame {
    Rect rect;                      // layout rect, canvas units, before the element's own scale and rotation
    glm::mat3 toCanvas{1.0f};       // maps rect coordinates into the root canvas's space
    const Canvas* canvas = nullptr; // root canvas; nullptr when not under one
    float scaleFactor = 1.0f;       // screen pixels per canvas unit
    float screenHeight = 0.0f;      // pixels

    bool valid() const { return canvas != nullptr; }
    // A point in rect coordinates to screen pixels (top-left origin).
    Vector2 ToScreen(const Vector2& point) const;
    // A screen point to rect coordinates; false when the map cannot be inverted.
    bool ToLocal(const Vector2& screenPoint, Vector2& point) const;
};

class UILayout {
public:
    // The frame of a root canvas: the whole screen.
    static ElementFrame RootFrame(const Canvas& canvas);
    // The frame of `child`, whose parent's frame is `parent`.
    static ElementFrame ChildFrame(const ElementFrame& parent, const GameObject& child);
    // The frame of any object, walking up to its root canvas; invalid when there is none.
    static ElementFrame Resolve(const GameObject& object);
    // The outermost enabled canvas at or above `object`.
    static Canvas* FindRootCanvas(const GameObject& object);
};

}  // namespace engine::ui
