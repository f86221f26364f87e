#pragma once
// The frame's 2D screen-space pass: textured, coloured quads in screen pixels, drawn
// after every camera and full-screen effect, alpha blended, in list order (quads with a
// lower `sortOrder` first; equal ones in the order they were added).
//
// Screen pixels here have their origin at the TOP-LEFT corner of the drawable area, x to
// the right, y downward, in drawable (not window) pixels; see RenderSystem::screenSize().
// The list is filled each frame (the UI canvas does it in LateUpdate) through
// RenderSystem::screenDrawList(); Render() draws it and clears it, keeping a copy for
// inspection in RenderSystem::lastScreenDrawList(). With the null backend nothing is
// drawn but the list is still kept and cleared the same way.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Texture2D;

// An axis-aligned rectangle in screen pixels, top-left origin.
struct ScreenRect {
    float x = 0.0f;       // left edge, pixels
    float y = 0.0f;       // top edge, pixels
    float width = 0.0f;   // pixels
    float height = 0.0f;  // pixels

    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenQuad {
    // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left of the
    // picture (any shape, so rotated and scaled elements fit).
    std::array<Vector2, 4> corners{};
    // Texture coordinates of those corners (v = 1 is the top row of the texture).
    std::array<Vector2, 4> uvs{Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)};
    // Multiplies the texture's colour; straight alpha, components in [0, 1].
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // nullptr draws plain colour. Must stay alive until this frame has been rendered.
    const Texture2D* texture = nullptr;
    // Pixels outside this rectangle are not drawn.
    std::optional<ScreenRect> clip;
    int sortOrder = 0;
};

class ScreenDrawList {
public:
    // An upright rectangle. uvMin/uvMax default to the whole texture, upright.
    void AddRect(const ScreenRect& rect, const Color& color, const Texture2D* texture = nullptr,
                 const Vector2& uvMin = Vector2(0.0f, 0.0f), const Vector2& uvMax = Vector2(1.0f, 1.0f),
                 std::optional<ScreenRect> clip = std::nullopt, int sortOrder = 0);
    void AddQuad(const ScreenQuad& quad) { _quads.push_back(quad); }

    const std::vector<ScreenQuad>& quads() const { return _quads; }
    std::size_t size() const { return _quads.size(); }
    bool empty() const { return _quads.empty(); }
    void Clear() { _quads.clear(); }

    // The quads in drawing order (stable by sortOrder).
    std::vector<const ScreenQuad*> DrawOrder() const;

private:
    std::vector<ScreenQuad> _quads;
};

}  // namespace engine
