/*
 * Turns upright rectangles into four-corner quads and works out the drawing order without moving
 * the stored quads.
 */
#include "engine/render/ScreenDrawList.h"

#include <algorithm>

namespace engine {

void ScreenDrawList::AddRect(const ScreenRect& rect, const Color& color, const Texture2D* texture,
                             const Vector2& uvMin, const Vector2& uvMax, std::optional<ScreenRect> clip,
                             int sortOrder) {
    ScreenQuad q;
    q.corners = {Vector2(rect.x, rect.y), Vector2(rect.x + rect.width, rect.y),
                 Vector2(rect.x + rect.width, rect.y + rect.height), Vector2(rect.x, rect.y + rect.height)};
    // Screen y grows downward but v grows upward, so the two top corners take uvMax.y and the two
    // bottom ones uvMin.y.
    q.uvs = {Vector2(uvMin.x, uvMax.y), Vector2(uvMax.x, uvMax.y), Vector2(uvMax.x, uvMin.y), Vector2(uvMin.x, uvMin.y)};
    q.color = color;
    q.texture = texture;
    q.clip = clip;
    q.sortOrder = sortOrder;
    _quads.push_back(q);
}

// The pointers lead into _quads, so adding a quad or clearing the list can leave them dangling.
std::vector<const ScreenQuad*> ScreenDrawList::DrawOrder() const {
    std::vector<const ScreenQuad*> order;
    order.reserve(_quads.size());
    for (const auto& q : _quads) order.push_back(&q);
    // Sort orders 1, 0, 1 come out as second, first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](const ScreenQuad* a, const ScreenQuad* b) { return a->sortOrder < b->sortOrder; });
    return order;
}

}  // namespace engine
