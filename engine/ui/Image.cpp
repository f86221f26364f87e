/*
 * Turns the element's rect and the active sprite into quads: one for simple and filled images, up
 * to nine for sliced ones. Populate first fits the rect with DrawnRect, then either hands over to
 * PopulateSliced or, for a filled image, trims the rect and the texture coordinates together. A
 * sliced image without a sprite texture falls through to a single plain quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

Rect Image::DrawnRect(const Rect& rect) const {
    const Sprite* sprite = activeSprite();
    if (!preserveAspect || !sprite) return rect;
    const Vector2 size = sprite->pixelSize();
    if (size.x <= 0.0f || size.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    const float spriteAspect = size.x / size.y;
    Rect r = rect;
    // The rect is wider than the sprite, so the height sets the size: a square sprite in a 200 x
    // 100 rect becomes 100 x 100, moved right by 50.
    if (rect.width / rect.height > spriteAspect) {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

void Image::PopulateSliced(const DrawContext& context, const Rect& r, const Sprite& sprite) const {
    Vector2 uvMin, uvMax;
    sprite.UvRect(uvMin, uvMax);
    const Vector2 pixels = glm::max(sprite.pixelSize(), Vector2(1.0f));
    // Borders wider than the rect share it in proportion.
    const Vector2 lowBorder(sprite.border.x, sprite.border.y), highBorder(sprite.border.z, sprite.border.w);
    // The small floor keeps the division below from dividing by zero when a sprite has no border;
    // `fit` then ends up as 1.
    const Vector2 sum = glm::max(lowBorder + highBorder, Vector2(1e-3f));
    // Borders of 20 + 20 over a width of 30 give 0.75, so each is drawn 15 wide and the middle
    // column vanishes.
    const Vector2 fit = glm::min(Vector2(1.0f), r.size() / sum);
    const Vector2 low = lowBorder * fit, high = highBorder * fit;
    const float xs[4] = {r.x, r.x + low.x, r.x + r.width - high.x, r.x + r.width};
    const float ys[4] = {r.y, r.y + low.y, r.y + r.height - high.y, r.y + r.height};
    const Vector2 uvSpan = uvMax - uvMin;
    // Texture coordinates grow upward like the rect's y: the bottom border starts at uvMin.y.
    const float us[4] = {uvMin.x, uvMin.x + uvSpan.x * lowBorder.x / pixels.x,
                         uvMax.x - uvSpan.x * highBorder.x / pixels.x, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvSpan.y * lowBorder.y / pixels.y,
                         uvMax.y - uvSpan.y * highBorder.y / pixels.y, uvMax.y};
    const Color color = DrawColor(context.state);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell = Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            context.AddRect(cell, color, sprite.texture.get(), {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
        }
    }
}

void Image::Populate(const DrawContext& context) {
    Rect r = DrawnRect(context.state.frame.rect);
    if (const Sprite* sprite = activeSprite(); type == Type::Sliced && sprite && sprite->texture) {
        PopulateSliced(context, r, *sprite);
        return;
    }
    Vector2 uvMin(0.0f), uvMax(1.0f);
    const Texture2D* texture = nullptr;
    if (const Sprite* sprite = activeSprite(); sprite && sprite->texture) {
        texture = sprite->texture.get();
        sprite->UvRect(uvMin, uvMax);
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // References into `r`, so the trimming below changes the rect that is drawn.
        float& start = axis == 0 ? r.x : r.y;
        float& extent = axis == 0 ? r.width : r.height;
        // With width 200 and amount 0.25 the cut is 150. Origin 0 keeps the left 50 and the first
        // quarter of the texture; otherwise the start moves by 150 and the last quarter is shown,
        // so the picture is cropped, not squashed.
        const float cut = extent * (1.0f - amount);
        const float uvCut = (uvMax[axis] - uvMin[axis]) * (1.0f - amount);
        if (fillOrigin == 0) {
            uvMax[axis] -= uvCut;
        } else {
            start += cut;
            uvMin[axis] += uvCut;
        }
        extent -= cut;
    }
    context.AddRect(r, DrawColor(context.state), texture, uvMin, uvMax);
}

}  // namespace engine::ui
