/*
 * Turns an image's settings into one textured or plain quad. Populate takes the rectangle fitted
 * by DrawnRect, then, for a filled image, trims that rectangle and its texture coordinates by the
 * same share, so the sprite is cropped and not squeezed.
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
    // The rect is wider than the sprite, so height limits the size: a square sprite in a 200 by
    // 100 rect is drawn 100 wide, moved 50 to the right.
    if (rect.width / rect.height > spriteAspect) {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

void Image::Populate(const DrawContext& context) {
    Rect r = DrawnRect(context.state.frame.rect);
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
        float& start = axis == 0 ? r.x : r.y;
        float& extent = axis == 0 ? r.width : r.height;
        // At a fill of 0.25, a 100 wide image loses 75; with origin 1 its start also moves by 75,
        // which keeps the right edge still.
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
