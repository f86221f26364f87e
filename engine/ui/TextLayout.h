#pragma once
// Places the characters of a text in a rectangle: lines broken at '\n' and, with word
// wrapping, at the last space that fits (a word longer than the line is broken between
// characters), each line aligned left, centred or right, the block aligned to the top,
// middle or bottom. Results are in canvas units, in the same coordinates as the
// rectangle; glyph bitmaps come from the font at the pixel size given.

#include <cstddef>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36.0f;  // canvas units (em size)
    int pixelSize = 36;      // pixels the glyphs are rasterised at
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrapping = true;
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct PlacedGlyph {
    Rect rect;               // canvas units
    int atlasX = 0, atlasY = 0, width = 0, height = 0;  // bitmap in the atlas, pixels from its top-left
    std::size_t character = 0;  // index into RichText::characters
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;            // drawing order
    std::vector<std::vector<Rect>> linkRects;   // per link of the RichText: one rect per line it covers
    int lineCount = 0;
    Vector2 size{0.0f};  // widest line and block height, canvas units
};

class TextLayout {
public:
    static TextLayoutResult Layout(const RichText& text, Font& font, const Rect& area, const TextSettings& settings);
};

}  // namespace engine::ui
