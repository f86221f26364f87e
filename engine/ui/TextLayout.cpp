/*
 * Cuts the text into lines by measuring it, then walks the lines from the top, placing a glyph
 * rectangle per visible character and a rectangle per link and line. Breaking, alignment and
 * placing all take their advances from Measurer, so the measured widths agree with where the pen
 * really goes. Font values are in pixels and are multiplied by one factor to get canvas units. Y
 * points up, so the baseline decreases from line to line. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

// A range of character indices. The newline or space a line was broken at belongs to no line, and
// begin equals end for an empty line.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character shown on the line
};

class Measurer {
public:
    Measurer(const std::u32string& chars, Font& font, int pixelSize, float unitsPerPixel)
        : _chars(chars), _font(font), _px(pixelSize), _k(unitsPerPixel) {}

    // Pen movement of character i when it follows character `previous` on its line.
    float Advance(std::size_t i, std::size_t lineBegin) const {
        float a = _font.GetGlyph(_chars[i], _px).advance;
        // The first character of a line gets no kerning, as its predecessor is not beside it.
        if (i > lineBegin) a += _font.GetKerning(_chars[i - 1], _chars[i], _px);
        return a * _k;
    }
    float Width(std::size_t begin, std::size_t end, bool trimSpaces) const {
        // Trailing spaces would shift centred and right-aligned lines, so alignment leaves them
        // out; line breaking counts them.
        if (trimSpaces) {
            while (end > begin && _chars[end - 1] == U' ') --end;
        }
        float w = 0.0f;
        for (std::size_t i = begin; i < end; ++i) w += Advance(i, begin);
        return w;
    }

private:
    const std::u32string& _chars;
    Font& _font;
    int _px;
    float _k;
};

// Returns at least one line, even for an empty text, which Layout relies on when it takes
// lines.size() - 1. With characters 10 wide and maxWidth 50, "aaa bbb" overflows at its sixth
// character, is cut at the space into [0, 3), and continues from index 4 with x at 20.
std::vector<Line> BreakLines(const std::u32string& chars, const Measurer& m, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    std::size_t lineBegin = 0;
    std::size_t lastSpace = std::u32string::npos;
    float x = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            lines.push_back({lineBegin, i});
            lineBegin = i + 1;
            lastSpace = std::u32string::npos;
            x = 0.0f;
            continue;
        }
        const float advance = m.Advance(i, lineBegin);
        // A space never starts a new line; it may hang over the edge. Requiring i > lineBegin
        // leaves at least one character on each wrapped line, however narrow the area. The small
        // tolerance keeps rounding from wrapping a text that fits exactly.
        if (wrap && c != U' ' && i > lineBegin && x + advance > maxWidth + 1e-3f) {
            if (lastSpace != std::u32string::npos) {
                lines.push_back({lineBegin, lastSpace});
                lineBegin = lastSpace + 1;
            } else {
                lines.push_back({lineBegin, i});
                lineBegin = i;
            }
            lastSpace = std::u32string::npos;
            // Measured afresh, since the character now opening the line loses its kerning.
            x = m.Width(lineBegin, i, false);
            x += m.Advance(i, lineBegin);
            continue;
        }
        if (c == U' ') lastSpace = i;
        x += advance;
    }
    lines.push_back({lineBegin, chars.size()});
    return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const RichText& text, Font& font, const Rect& area, const TextSettings& settings) {
    TextLayoutResult result;
    // Sized before the early return, so callers can index it by link even when nothing is laid
    // out.
    result.linkRects.resize(text.links.size());
    const std::u32string& chars = text.characters;
    if (settings.fontSize <= 0.0f || settings.pixelSize <= 0) return result;
    const int px = std::clamp(settings.pixelSize, 1, Font::kMaxPixelSize);
    // At fontSize 36 and 54 pixels this is 2/3, so an advance of 30 pixels becomes 20 units.
    const float k = settings.fontSize / static_cast<float>(px);  // canvas units per pixel
    const Measurer measure(chars, font, px, k);
    const std::vector<Line> lines = BreakLines(chars, measure, area.width, settings.wordWrapping && area.width > 0.0f);

    const Font::Metrics metrics = font.GetMetrics(px);
    const float ascender = metrics.ascender * k;
    const float descender = metrics.descender * k;
    const float lineHeight = metrics.lineHeight * k * settings.lineSpacing;
    // From the first line's ascender to the last line's descender, which is negative below the
    // baseline; lineSpacing affects just the steps between lines. Ascender 30, descender -10, line
    // height 40 and three lines give 40 + 80 = 120. In an area from 0 to 200, Middle then puts the
    // first baseline at 100 + 60 - 30 = 130 and the block spans 160 down to 40.
    const float blockHeight = (ascender - descender) + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = area.y + area.height;
    float baseline = top - ascender;
    if (settings.vertical == VerticalAlignment::Middle) {
        baseline = area.center().y + blockHeight * 0.5f - ascender;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        baseline = area.y - descender + lineHeight * static_cast<float>(lines.size() - 1);
    }

    result.lineCount = static_cast<int>(lines.size());
    result.size.y = chars.empty() ? 0.0f : blockHeight;
    for (const Line& line : lines) {
        const float width = measure.Width(line.begin, line.end, true);
        result.size.x = std::max(result.size.x, width);
        float pen = area.x;
        if (settings.horizontal == HorizontalAlignment::Center) pen = area.x + (area.width - width) * 0.5f;
        if (settings.horizontal == HorizontalAlignment::Right) pen = area.x + area.width - width;

        // Pen position before each character, plus one entry for the line's end, so a link
        // reaching the end has a right edge.
        std::vector<float> penAt(line.end - line.begin + 1);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const float advance = measure.Advance(i, line.begin);
            // The advance includes kerning; taking the bare advance away leaves the kerning, which
            // must move the pen before this character is placed.
            if (i > line.begin) pen += advance - font.GetGlyph(chars[i], px).advance * k;  // kerning before i
            penAt[i - line.begin] = pen;
            const Font::Glyph& g = font.GetGlyph(chars[i], px);
            // A glyph without a bitmap in the atlas adds no rectangle but still moves the pen.
            if (g.inAtlas) {
                PlacedGlyph placed;
                const float w = static_cast<float>(g.width) * k, h = static_cast<float>(g.height) * k;
                const float glyphTop = baseline + g.bearingY * k;
                placed.rect = Rect{pen + g.bearingX * k, glyphTop - h, w, h};
                placed.atlasX = g.atlasX;
                placed.atlasY = g.atlasY;
                placed.width = g.width;
                placed.height = g.height;
                placed.character = i;
                result.glyphs.push_back(placed);
            }
            pen += g.advance * k;
        }
        penAt[line.end - line.begin] = pen;

        // Clips each link to this line. A link over [3, 12) on lines [0, 8) and [9, 15) gets one
        // rectangle for 3 to 8 and another for 9 to 12.
        for (std::size_t l = 0; l < text.links.size(); ++l) {
            const std::size_t b = std::max(text.links[l].begin, line.begin);
            const std::size_t e = std::min(text.links[l].end, line.end);
            if (b >= e) continue;
            const float x0 = penAt[b - line.begin], x1 = penAt[e - line.begin];
            result.linkRects[l].push_back(Rect{x0, baseline + descender, x1 - x0, ascender - descender});
        }
        baseline -= lineHeight;
    }
    return result;
}

}  // namespace engine::ui
