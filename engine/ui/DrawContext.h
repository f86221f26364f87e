#pragma once
// What a graphic needs to turn its rectangles into screen quads for one frame: its
// frame, the canvas-group alpha and the clip in force, and where the quads go.

#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/ui/CanvasWalker.h"

namespace engine::ui {

struct DrawContext {
    const VisitState& state;
    std::vector<ScreenQuad>& out;

    // A quad for a rect in frame coordinates (canvas units). uvMin is the texture
    // coordinate of the rect's bottom-left corner, uvMax of its top-right one.
    void AddRect(const Rect& r, const Color& color, const Texture2D* texture = nullptr, const Vector2& uvMin = Vector2(0.0f),
                 const Vector2& uvMax = Vector2(1.0f)) const {
        ScreenQuad q;
        const ElementFrame& f = state.frame;
        q.corners = {f.ToScreen({r.x, r.y + r.height}), f.ToScreen({r.x + r.width, r.y + r.height}),
                     f.ToScreen({r.x + r.width, r.y}), f.ToScreen({r.x, r.y})};
        q.uvs = {Vector2(uvMin.x, uvMax.y), Vector2(uvMax.x, uvMax.y), Vector2(uvMax.x, uvMin.y),
                 Vector2(uvMin.x, uvMin.y)};
        q.color = color;
        q.texture = texture;
        q.clip = state.clip;
        q.sortOrder = state.sortingOrder;
        out.push_back(q);
    }
};

}  // namespace engine::ui
