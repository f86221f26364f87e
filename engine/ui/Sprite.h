#pragma once
// A picture for an Image: a texture and the part of it to show.

#include <memory>
#include <optional>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    // Pixels from the texture's top-left corner (x, y, width, height); empty = all of it.
    std::optional<ScreenRect> pixelRect;
    // Pixels at the left, bottom, right and top edges that a sliced image keeps at their
    // size (rounded corners, outlines) while the rest stretches.
    Vector4 border{0.0f};

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          std::optional<ScreenRect> pixelRect = std::nullopt,
                                          const Vector4& border = Vector4(0.0f)) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->pixelRect = pixelRect;
        sprite->border = border;
        return sprite;
    }

    // The texture coordinates of the shown part: min (bottom-left) and max (top-right).
    void UvRect(Vector2& uvMin, Vector2& uvMax) const {
        uvMin = Vector2(0.0f);
        uvMax = Vector2(1.0f);
        if (texture && pixelRect) texture->PixelRectToUv(pixelRect->x, pixelRect->y, pixelRect->width,
                                                         pixelRect->height, uvMin, uvMax);
    }
    // Size in pixels of the shown part.
    Vector2 pixelSize() const {
        if (pixelRect) return {pixelRect->width, pixelRect->height};
        return texture ? Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Vector2(0.0f);
    }
};

}  // namespace engine::ui
