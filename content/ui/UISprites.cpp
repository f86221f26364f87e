#include "content/ui/UISprites.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "engine/render/Texture2D.h"

namespace content::ui {

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kIconSize = 128;  // pixels

// The pictures are kept for the whole program, found by every value they are drawn from.
using ColorKey = std::tuple<float, float, float, float>;
ColorKey KeyOf(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Coverage of a shape edge at signed distance d (pixels, negative inside): one pixel of
// anti-aliasing.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float RoundedBoxDistance(Vector2 p, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness * 0.5f;
}

// Signed distance to a triangle (negative inside).
float TriangleDistance(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e0 = b - a, e1 = c - b, e2 = a - c;
    const Vector2 v0 = p - a, v1 = p - b, v2 = p - c;
    const Vector2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const Vector2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const Vector2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = e0.x * e2.y - e0.y * e2.x;
    const Vector2 d = glm::min(glm::min(Vector2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                        Vector2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                               Vector2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f);
}

std::shared_ptr<engine::ui::Sprite> Paint(int width, int height, const std::function<Color(Vector2)>& shade) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, shade(Vector2(x + 0.5f, y + 0.5f)));
        }
    }
    texture->Apply();
    return engine::ui::Sprite::Create(std::move(texture));
}

// Straight colour over straight colour, by coverage.
Color Over(const Color& top, float coverage, const Color& under) {
    const float a = top.a * coverage;
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return Color(0.0f);
    const glm::vec3 rgb = (glm::vec3(top) * a + glm::vec3(under) * under.a * (1.0f - a)) / outA;
    return Color(rgb, outA);
}

// Icon shapes in a 128-pixel square centred at the origin, y up; negative inside.
float IconDistance(Icon icon, Vector2 p) {
    switch (icon) {
        case Icon::Pause:
            return std::min(RoundedBoxDistance(p - Vector2(-20, 0), Vector2(12, 40), 4),
                            RoundedBoxDistance(p - Vector2(20, 0), Vector2(12, 40), 4));
        case Icon::ArrowLeft:
            return TriangleDistance(p, Vector2(-42, 0), Vector2(30, 44), Vector2(30, -44)) - 4.0f;
        case Icon::ArrowRight:
            return TriangleDistance(p, Vector2(42, 0), Vector2(-30, -44), Vector2(-30, 44)) - 4.0f;
        case Icon::Pointer:
            // Twice as long as it is wide, its back notched, so the tip is the only point.
            return std::max(TriangleDistance(p, Vector2(50, 0), Vector2(-40, -30), Vector2(-40, 30)) - 3.0f,
                            -TriangleDistance(p, Vector2(-14, 0), Vector2(-46, -34), Vector2(-46, 34)));
        case Icon::SoundOn:
        case Icon::SoundOff: {
            // A speaker: a box and a cone.
            float d = std::min(RoundedBoxDistance(p - Vector2(-38, 0), Vector2(12, 16), 3),
                               TriangleDistance(p, Vector2(-30, 0), Vector2(2, 36), Vector2(2, -36)));
            d = std::min(d, RoundedBoxDistance(p - Vector2(-12, 0), Vector2(14, 16), 2));
            if (icon == Icon::SoundOn) {
                // Two sound waves: rings cut to the right-hand side.
                for (float r : {22.0f, 38.0f}) {
                    const Vector2 c = p - Vector2(6, 0);
                    const float ring = std::abs(glm::length(c) - r) - 4.0f;
                    const float side = std::max(ring, -(c.x - std::abs(c.y) * 0.9f));
                    d = std::min(d, side);
                }
            } else {
                d = std::min(d, SegmentDistance(p, Vector2(18, -18), Vector2(48, 18), 9.0f));
                d = std::min(d, SegmentDistance(p, Vector2(18, 18), Vector2(48, -18), 9.0f));
            }
            return d;
        }
    }
    return 1.0e9f;
}

}  // namespace

std::shared_ptr<engine::ui::Sprite> RoundedRect(int width, int height, float radius, const Color& fill,
                                                const Color& outline, float outlineWidth) {
    using Key = std::tuple<int, int, float, ColorKey, ColorKey, float>;
    static std::map<Key, std::shared_ptr<engine::ui::Sprite>> made;
    const Key key{width, height, radius, KeyOf(fill), KeyOf(outline), outlineWidth};
    if (auto it = made.find(key); it != made.end()) return it->second;
    const Vector2 half(width * 0.5f, height * 0.5f);
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    std::uint8_t* pixels = texture->mutableData();
    for (int y = 0; y < height; ++y) {
        const float py = y + 0.5f;
        // A soft top-to-bottom sheen on the fill keeps flat colours from looking dull.
        const float sheen = 1.0f + 0.12f * (0.5f - py / static_cast<float>(height));
        const Color body(glm::min(glm::vec3(fill) * sheen, glm::vec3(1.0f)), fill.a);
        // Away from the edges a row is one colour inside and one outside: worked out once.
        std::optional<engine::Color32> within, beyond;
        auto shade = [&](float d) {
            if (outlineWidth <= 0.0f) return engine::Color32::FromColor(Color(glm::vec3(body), body.a * Coverage(d)));
            // The outline is a band round the fill, not a layer under it: a see-through fill
            // must not show the outline's colour through itself.
            const float inside = Coverage(d + outlineWidth);
            const float band = std::clamp(Coverage(d) - inside, 0.0f, 1.0f);
            return engine::Color32::FromColor(Over(body, inside, Color(glm::vec3(outline), outline.a * band)));
        };
        // The shape is mirrored about the middle column, so each pixel is worked out once for two.
        for (int x = 0; x < (width + 1) / 2; ++x) {
            const float d = RoundedBoxDistance(Vector2(x + 0.5f, py) - half, half, radius);
            const float edge = outlineWidth > 0.0f ? d + outlineWidth : d;
            engine::Color32 colour;
            if (Coverage(edge) == 1.0f && Coverage(d) == 1.0f) {
                if (!within) within = shade(d);
                colour = *within;
            } else if (Coverage(d) == 0.0f && Coverage(edge) == 0.0f) {
                if (!beyond) beyond = shade(d);
                colour = *beyond;
            } else {
                colour = shade(d);
            }
            for (const int column : {x, width - 1 - x}) {
                std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * width + column) * 4;
                out[0] = colour.r;
                out[1] = colour.g;
                out[2] = colour.b;
                out[3] = colour.a;
            }
        }
    }
    texture->Apply();
    auto sprite = engine::ui::Sprite::Create(std::move(texture));
    made[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::ui::Sprite> IconButton(int width, int height, float radius, const Color& fill,
                                               const Color& outline, float outlineWidth, Icon icon,
                                               const Color& iconColor) {
    // Kept like the rounded rectangles: every scene load asks for the same buttons.
    using Key = std::tuple<int, int, float, ColorKey, ColorKey, float, Icon, ColorKey>;
    static std::map<Key, std::shared_ptr<engine::ui::Sprite>> made;
    const Key key{width, height, radius, KeyOf(fill), KeyOf(outline), outlineWidth, icon, KeyOf(iconColor)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    const std::shared_ptr<engine::ui::Sprite> base = RoundedRect(width, height, radius, fill, outline, outlineWidth);
    const float scale = kIconSize / (height * 0.7f);  // icon units per texture pixel
    const Vector2 half(width * 0.5f, height * 0.5f);
    auto sprite = Paint(width, height, [&](Vector2 p) {
        const engine::Color32 under = base->texture->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
        const Vector2 q((p.x - half.x) * scale, (half.y - p.y) * scale);
        return Over(iconColor, Coverage(IconDistance(icon, q) / scale), under.ToColor());
    });
    made[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::ui::Sprite> VerticalGradient(const Color& top, const Color& bottom) {
    constexpr int kHeight = 256;  // pixels: enough steps that no band shows
    static std::map<std::tuple<ColorKey, ColorKey>, std::shared_ptr<engine::ui::Sprite>> made;
    const std::tuple<ColorKey, ColorKey> key{KeyOf(top), KeyOf(bottom)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    auto sprite = Paint(4, kHeight, [&](Vector2 p) { return glm::mix(top, bottom, p.y / kHeight); });
    made[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::ui::Sprite> IconSprite(Icon icon) {
    static std::map<Icon, std::shared_ptr<engine::ui::Sprite>> made;
    if (auto it = made.find(icon); it != made.end()) return it->second;
    auto sprite = Paint(kIconSize, kIconSize, [&](Vector2 p) {
        // Texture rows run top-down; the shapes are drawn y up.
        const Vector2 q(p.x - kIconSize * 0.5f, kIconSize * 0.5f - p.y);
        return Color(1.0f, 1.0f, 1.0f, Coverage(IconDistance(icon, q)));
    });
    made[icon] = sprite;
    return sprite;
}

}  // namespace content::ui
