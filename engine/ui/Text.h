#pragma once
// A text drawn with a TrueType font (the game's font unless set): size in canvas
// units, colour, alignment, word wrapping, an outline or a drop shadow for reading
// over the 3D picture, and markup (see RichText.h) including links whose rectangles a
// pointer position can hit. Hiding the text is disabling the component. The face
// colour is the colour the letters are drawn in: faceColor() and color() are the same.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    float fontSize = 36.0f;  // canvas units
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wordWrapping = true;
    float lineSpacing = 1.0f;  // times the font's line height
    bool richText = true;      // read markup; false shows the text as written
    // A text too big for its rect is drawn smaller, keeping fitMargin free at each side
    // (a button's label in a longer language).
    bool shrinkToFit = false;
    float fitMargin = 0.0f;  // canvas units

    float outlineWidth = 0.0f;  // canvas units; 0 draws no outline
    // Screen pixels the outline keeps at the least when the canvas is scaled down (a
    // small window), so a text over the world stays edged.
    float minOutlinePixels = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool shadow = false;
    Vector2 shadowOffset{2.0f, -2.0f};  // canvas units (y up: negative is below)
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    const std::string& text() const { return _text; }
    void SetText(const std::string& text) { _text = text; }

    // nullptr uses Font::Default().
    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

    Color faceColor() const { return color(); }
    void SetFaceColor(const Color& color) { SetColor(color); }

    // Links of the current text, in order of appearance.
    int linkCount() const;
    // The link's id ("" for an index out of range).
    std::string GetLinkID(int index) const;
    // The words inside the link.
    std::string GetLinkText(int index) const;
    // The index of the link under a screen point (pixels, top-left origin), or -1.
    int FindIntersectingLink(const Vector2& screenPosition) const;
    // The link rectangles as laid out now, canvas units in the element's frame.
    std::vector<Rect> GetLinkRects(int index) const;

    // Width of the widest line and height of the lines, canvas units, as laid out now.
    Vector2 preferredSize() const;
    int lineCount() const;
    // The font size the text is drawn at now: fontSize, or less when shrunk to fit, canvas units.
    float fittedFontSize() const;

    void Prepare(const VisitState& state) override;
    void Populate(const DrawContext& context) override;

private:
    struct Cache {
        std::string text;
        bool richText = true;
        const Font* font = nullptr;
        Rect area;  // at the origin: only the size matters
        TextSettings requested;  // as asked for, before any shrinking
        TextSettings settings;   // as laid out (smaller when shrunk to fit)
        bool shrinkToFit = false;
        float fitMargin = 0.0f;
        RichText parsed;
        TextLayoutResult layout;
        std::uint64_t generation = 0;  // counts the layouts made, so the quads know theirs
        bool valid = false;
    };
    // Everything the quads are made from besides the layout; equal keys give equal quads.
    struct QuadKey {
        std::uint64_t layout = 0;
        Rect rect;
        glm::mat3 toCanvas{1.0f};
        float scaleFactor = 0.0f;
        float screenHeight = 0.0f;
        std::optional<ScreenRect> clip;
        int sortingOrder = 0;
        Color color, tint;
        float groupAlpha = 1.0f;
        bool shadow = false;
        Vector2 shadowOffset{0.0f};
        Color shadowColor;
        float outlineWidth = 0.0f;
        float minOutlinePixels = 0.0f;
        Color outlineColor;
        const Texture2D* atlas = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        bool operator==(const QuadKey&) const = default;
    };
    Font* ResolveFont() const;
    int PixelSize(float scaleFactor) const { return PixelSize(fontSize, scaleFactor); }
    static int PixelSize(float size, float scaleFactor);
    // The layout of `settings`, made smaller until it fits `area` when shrinkToFit is set.
    TextLayoutResult FittedLayout(Font& font, const Rect& area, TextSettings& settings) const;
    // The layout for a frame, relative to its rect's bottom-left corner (cached while
    // nothing it depends on changes).
    const Cache& LayoutFor(const ElementFrame& frame) const;
    // The layout as the element is now; `origin` gets the rect's corner the layout is relative to.
    const Cache* LayoutNow(Vector2* origin = nullptr) const;
    const RichText& Parsed() const;
    // The glyph quads (shadow, outline, face) of a laid-out text into `context`.
    void BuildQuads(const Cache& cache, const Texture2D& atlas, const DrawContext& context) const;

    std::string _text;
    std::shared_ptr<Font> _font;
    mutable Cache _cache;
    mutable std::string _parsedText;
    mutable bool _parsedRich = true;
    mutable RichText _parsed;
    mutable bool _parsedValid = false;
    // The last frame's quads: a text that neither changes nor moves is not rebuilt.
    QuadKey _quadKey;
    std::vector<ScreenQuad> _quads;
    bool _quadsValid = false;
};

}  // namespace engine::ui
