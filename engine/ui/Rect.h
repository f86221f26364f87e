#pragma once
// An axis-aligned rectangle in canvas units: x to the right, y UP from the canvas's
// bottom-left corner (the way anchors and anchored positions are given). Screen
// pixels, which have y downward from the top-left, are ScreenRect (engine/render).

#include "engine/math/Types.h"

namespace engine::ui {

struct Rect {
    float x = 0.0f;       // left edge, canvas units
    float y = 0.0f;       // bottom edge, canvas units
    float width = 0.0f;   // canvas units
    float height = 0.0f;  // canvas units

    static Rect MinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
