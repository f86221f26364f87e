/*
 * Turns a string and its settings into glyph quads in three cached steps: parsed markup, layout,
 * quads. Settings are public fields, so each step finds changes by comparing its inputs with those
 * it last used. Drawing, measuring and link queries all go through LayoutFor and share one _cache.
 * Layouts are relative to the rect's corner, so whoever uses positions has to add that corner, or
 * take it off the point being tested.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

namespace {

// Decides whether a layout can be reused, so a field added to TextSettings must be compared here
// too, or changing it would leave the old layout in place.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.pixelSize == b.pixelSize && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wordWrapping == b.wordWrapping && a.lineSpacing == b.lineSpacing;
}

}  // namespace

// The default font is fetched once, and the static pointer shares its ownership from then on.
Font* Text::ResolveFont() const {
    if (_font) return _font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

int Text::PixelSize(float size, float scaleFactor) {
    return std::clamp(static_cast<int>(std::lround(size * scaleFactor)), 1, Font::kMaxPixelSize);
}

// Reads _cache.parsed, so LayoutFor has to fill that first. settings is changed in place to the
// size finally used, which the caller needs to pick the matching atlas.
TextLayoutResult Text::FittedLayout(Font& font, const Rect& area, TextSettings& settings) const {
    TextLayoutResult layout = TextLayout::Layout(_cache.parsed, font, area, settings);
    if (!shrinkToFit) return layout;
    const float room = 2.0f * std::max(0.0f, fitMargin);
    // At least one unit, so that margins larger than the area cannot make the ratio zero or
    // negative.
    const Vector2 space = glm::max(area.size() - Vector2(room), Vector2(1.0f));
    // Pixels per canvas unit, recovered from the request: 54 pixels for size 36 gives 1.5.
    const float scaleFactor = settings.fontSize > 0.0f ? static_cast<float>(settings.pixelSize) / settings.fontSize : 1.0f;
    // Glyphs grow about in proportion to the size, but rasterised sizes are whole pixels
    // and kerning rounds: a few tries close in on the size that fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The tighter direction decides. With 200 by 50 free and a layout of 400 by 50 the ratio
        // is 0.5, so size 36 becomes 36 * 0.5 * 0.99 = 17.82, or 27 pixels at 1.5 per unit. An
        // empty dimension counts as fitting, which avoids dividing by zero.
        const float ratio = std::min(layout.size.x > 0.0f ? space.x / layout.size.x : 1.0f,
                                     layout.size.y > 0.0f ? space.y / layout.size.y : 1.0f);
        if (ratio >= 1.0f) break;
        settings.fontSize = std::max(1.0f, settings.fontSize * ratio * (attempt == 0 ? 0.99f : 0.96f));
        settings.pixelSize = PixelSize(settings.fontSize, scaleFactor);
        layout = TextLayout::Layout(_cache.parsed, font, area, settings);
    }
    return layout;
}

// Kept apart from the layout cache so that link counts, ids and words can be had without resolving
// a frame.
const RichText& Text::Parsed() const {
    if (!_parsedValid || _parsedText != _text || _parsedRich != richText) {
        _parsed = RichText::Parse(_text, richText);
        _parsedText = _text;
        _parsedRich = richText;
        _parsedValid = true;
    }
    return _parsed;
}

// The reference points at the shared _cache, so a later call with another frame or other settings
// overwrites what it shows.
const Text::Cache& Text::LayoutFor(const ElementFrame& frame) const {
    Font* font = ResolveFont();
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.pixelSize = PixelSize(frame.scaleFactor);
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wordWrapping = wordWrapping;
    settings.lineSpacing = lineSpacing;
    // Laid out at the origin: a text that only moves (animated in) keeps its layout.
    const Rect area{0.0f, 0.0f, frame.rect.width, frame.rect.height};
    // The settings compared are those requested, not those laid out: a shrunk text differs from
    // its request and would otherwise be laid out again on every call.
    const bool fresh = _cache.valid && _cache.text == _text && _cache.richText == richText && _cache.font == font &&
                       _cache.area == area && SameSettings(_cache.requested, settings) &&
                       _cache.shrinkToFit == shrinkToFit && _cache.fitMargin == fitMargin;
    if (fresh) return _cache;
    _cache.text = _text;
    _cache.richText = richText;
    _cache.font = font;
    _cache.area = area;
    _cache.requested = settings;
    _cache.settings = settings;
    _cache.shrinkToFit = shrinkToFit;
    _cache.fitMargin = fitMargin;
    _cache.parsed = Parsed();
    _cache.layout = font ? FittedLayout(*font, area, _cache.settings) : TextLayoutResult{};
    // One entry per link even when there is no font, so the entries can be indexed by link number.
    _cache.layout.linkRects.resize(_cache.parsed.links.size());
    // Tells Populate that quads built from the previous layout are out of date.
    ++_cache.generation;
    _cache.valid = true;
    return _cache;
}

// Gives nullptr, and leaves origin alone, when the frame is not valid.
const Text::Cache* Text::LayoutNow(Vector2* origin) const {
    const ElementFrame frame = UILayout::Resolve(*gameObject());
    if (!frame.valid()) return nullptr;
    if (origin) *origin = frame.rect.min();
    return &LayoutFor(frame);
}

int Text::linkCount() const { return static_cast<int>(Parsed().links.size()); }

std::string Text::GetLinkID(int index) const {
    const RichText& parsed = Parsed();
    if (index < 0 || index >= static_cast<int>(parsed.links.size())) return {};
    return parsed.links[static_cast<std::size_t>(index)].id;
}

std::string Text::GetLinkText(int index) const {
    const RichText& parsed = Parsed();
    if (index < 0 || index >= static_cast<int>(parsed.links.size())) return {};
    const RichTextLink& link = parsed.links[static_cast<std::size_t>(index)];
    // The range counts code points, so the cut is made before encoding; cutting UTF-8 bytes would
    // split characters.
    return RichText::EncodeUtf8(parsed.characters.substr(link.begin, link.end - link.begin));
}

std::vector<Rect> Text::GetLinkRects(int index) const {
    Vector2 origin(0.0f);
    const Cache* cache = LayoutNow(&origin);
    if (!cache || index < 0 || index >= static_cast<int>(cache->layout.linkRects.size())) return {};
    // A copy, so that moving the rects to the element's place leaves the cached ones at the
    // origin.
    std::vector<Rect> rects = cache->layout.linkRects[static_cast<std::size_t>(index)];
    for (Rect& r : rects) {
        r.x += origin.x;
        r.y += origin.y;
    }
    return rects;
}

int Text::FindIntersectingLink(const Vector2& screenPosition) const {
    const ElementFrame frame = UILayout::Resolve(*gameObject());
    Vector2 local;
    if (!frame.ToLocal(screenPosition, local)) return -1;
    // With the rect's corner at (100, 40), a local point (130, 50) is tested as (30, 10).
    local -= frame.rect.min();
    const Cache& cache = LayoutFor(frame);
    for (std::size_t i = 0; i < cache.layout.linkRects.size(); ++i) {
        for (const Rect& r : cache.layout.linkRects[i]) {
            if (r.Contains(local)) return static_cast<int>(i);
        }
    }
    return -1;
}

Vector2 Text::preferredSize() const {
    const Cache* cache = LayoutNow();
    return cache ? cache->layout.size : Vector2(0.0f);
}

float Text::fittedFontSize() const {
    const Cache* cache = LayoutNow();
    return cache ? cache->settings.fontSize : fontSize;
}

int Text::lineCount() const {
    const Cache* cache = LayoutNow();
    return cache ? cache->layout.lineCount : 0;
}

// Populate then finds this layout in the cache, provided it gets the same frame and nothing has
// changed in between.
void Text::Prepare(const VisitState& state) {
    if (ResolveFont() && !_text.empty()) LayoutFor(state.frame);
}

void Text::Populate(const DrawContext& context) {
    Font* font = ResolveFont();
    if (!font || _text.empty()) return;
    const Cache& cache = LayoutFor(context.state.frame);
    if (cache.layout.glyphs.empty()) return;
    // The size after shrinking, since the glyphs' atlas positions belong to that size.
    Texture2D& atlas = font->Atlas(cache.settings.pixelSize);

    const ElementFrame& frame = context.state.frame;
    // Whatever BuildQuads reads must be in this key; an input left out would keep showing old
    // quads after it changed.
    QuadKey key;
    key.layout = cache.generation;
    key.rect = frame.rect;
    key.toCanvas = frame.toCanvas;
    key.scaleFactor = frame.scaleFactor;
    key.screenHeight = frame.screenHeight;
    key.clip = context.state.clip;
    key.sortingOrder = context.state.sortingOrder;
    key.color = color();
    key.tint = tint();
    key.groupAlpha = context.state.group.alpha;
    key.shadow = shadow;
    key.shadowOffset = shadowOffset;
    key.shadowColor = shadowColor;
    key.outlineWidth = outlineWidth;
    key.minOutlinePixels = minOutlinePixels;
    key.outlineColor = outlineColor;
    key.atlas = &atlas;
    // The size counts besides the address, because UVs for the same pixels depend on it.
    key.atlasWidth = atlas.width();
    key.atlasHeight = atlas.height();
    if (!_quadsValid || !(key == _quadKey)) {
        _quads.clear();
        // Same state but a different output: the quads go into _quads, which is kept for later
        // frames, and are copied to the real output below.
        BuildQuads(cache, atlas, DrawContext{context.state, _quads});
        _quadKey = key;
        _quadsValid = true;
    }
    context.out.insert(context.out.end(), _quads.begin(), _quads.end());
}

void Text::BuildQuads(const Cache& cache, const Texture2D& atlas, const DrawContext& context) const {
    const Color face = DrawColor(context.state);

    // A marked colour replaces the text's own red, green and blue but still takes the tint, and
    // its alpha is multiplied by the text's and the group's so that it fades with the rest.
    auto glyphColor = [&](const PlacedGlyph& g) {
        const auto& marked = cache.parsed.colors[g.character];
        if (!marked) return face;
        Color c = *marked * tint();
        c.a *= color().a * context.state.group.alpha;
        return c;
    };
    const Vector2 origin = context.state.frame.rect.min();
    // Adds every glyph once, shifted by offset. A fixed colour keeps its own red, green and blue
    // but follows the letter's alpha: a shadow of 0.5 under a letter at 0.5 comes out at 0.25.
    auto pass = [&](const Vector2& offset, const Color* fixed) {
        for (const PlacedGlyph& g : cache.layout.glyphs) {
            Vector2 uvMin, uvMax;
            atlas.PixelRectToUv(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY), static_cast<float>(g.width),
                                static_cast<float>(g.height), uvMin, uvMax);
            Rect r = g.rect;
            r.x += origin.x + offset.x;
            r.y += origin.y + offset.y;
            Color c = glyphColor(g);
            if (fixed) c = Color(fixed->r, fixed->g, fixed->b, fixed->a * c.a);
            context.AddRect(r, c, &atlas, uvMin, uvMax);
        }
    };
    if (shadow) pass(shadowOffset, &shadowColor);
    if (outlineWidth > 0.0f) {
        const float scale = context.state.frame.scaleFactor;
        // The minimum is in pixels, so it is divided by the scale: 1 pixel at scale 0.5 needs 2
        // canvas units, which wins over an outlineWidth of 1.5.
        const float w = scale > 0.0f ? std::max(outlineWidth, minOutlinePixels / scale) : outlineWidth;
        // The outline is eight shifted copies of the text, so it adds eight quads per glyph.
        const Vector2 offsets[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const Vector2& o : offsets) pass(o, &outlineColor);
    }
    // The face goes last, after the shadow and outline.
    pass(Vector2(0.0f), nullptr);
}

}  // namespace engine::ui
