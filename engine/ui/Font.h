#pragma once
// A TrueType font read with FreeType, rasterised on demand at the pixel sizes texts ask
// for. Each pixel size has its own glyph atlas: an RGBA8 Texture2D, white with the
// glyph coverage in alpha, that grows as glyphs are added (glyph positions in it stay
// put, so texture coordinates are worked out when drawing). Glyphs are loaded without
// hinting so advances scale with the size and a layout in canvas units hardly depends
// on the screen's resolution.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine::ui {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMaxPixelSize = 256;

    // nullptr and a message in `error` when the file cannot be read as a font. Fonts are
    // shared: loading the same path again returns the same font while it is alive.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    // The game's font (DejaVu Sans Bold); nullptr, logged once, when it is missing.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return _path; }

    // Everything in pixels at one pixel size; y up from the baseline.
    struct Glyph {
        bool inAtlas = false;   // has pixels in the atlas (false for spaces and failures)
        int atlasX = 0, atlasY = 0;  // top-left corner in the atlas, pixels from its top-left
        int width = 0, height = 0;   // bitmap size
        float bearingX = 0.0f;  // pen position to the bitmap's left edge
        float bearingY = 0.0f;  // baseline to the bitmap's top edge
        float advance = 0.0f;   // pen movement to the next character
    };
    struct Metrics {
        float ascender = 0.0f;    // baseline to the top of the tallest glyphs
        float descender = 0.0f;   // baseline to the bottom of the lowest ones (negative)
        float lineHeight = 0.0f;  // baseline to baseline
    };

    // pixelSize is clamped to 1..kMaxPixelSize.
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    float GetKerning(char32_t left, char32_t right, int pixelSize);
    // The atlas of that pixel size (made when first asked).
    Texture2D& Atlas(int pixelSize);

private:
    struct Impl;
    Font(std::string path, std::unique_ptr<Impl> impl);

    std::string _path;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::ui
