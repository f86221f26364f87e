/*
 * Loads fonts through FreeType and caches metrics, glyphs, kerning and an atlas for each pixel
 * size. GetGlyph rasterises a character on first use, has Place reserve a spot in the atlas and
 * copies the coverage there; later calls return the stored entry. One FreeType face serves all
 * sizes, so Activate must run before anything is read from it at a given size.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/services/Log.h"

namespace engine::ui {

namespace {

constexpr int kPadding = 1;        // transparent pixels between glyphs
constexpr int kMaxAtlasSide = 4096;

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// FreeType's 26.6 fixed point counts in 64ths of a pixel: 640 becomes 10.0.
float From26Dot6(long v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size the shared face is set to now; 0 means none yet.
    int activeSize = 0;

    struct SizeCache {
        Metrics metrics;
        // References to elements survive rehashing, which lets GetGlyph hand them out while more
        // glyphs are added.
        std::unordered_map<char32_t, Glyph> glyphs;
        std::unordered_map<std::uint64_t, float> kerning;
        std::unique_ptr<Texture2D> atlas;
        // Glyphs fill shelves from left to right; shelfHeight is the tallest glyph on the current
        // one.
        int cursorX = kPadding, cursorY = kPadding, shelfHeight = 0;
    };
    std::map<int, SizeCache> sizes;

    // The face goes before the library that owns it. Load nulls whichever handle failed to open,
    // so a half-built Impl is destroyed correctly.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    bool Activate(int pixelSize) {
        if (activeSize == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        activeSize = pixelSize;
        return true;
    }

    SizeCache& Size(int pixelSize) {
        auto it = sizes.find(pixelSize);
        if (it != sizes.end()) return it->second;
        // If the size cannot be set, the metrics stay zero, but the atlas is still made because
        // callers dereference it.
        SizeCache& cache = sizes[pixelSize];
        if (Activate(pixelSize)) {
            const FT_Size_Metrics& m = face->size->metrics;
            cache.metrics.ascender = From26Dot6(m.ascender);
            cache.metrics.descender = From26Dot6(m.descender);
            cache.metrics.lineHeight = From26Dot6(m.height);
        }
        // Room for about twelve glyphs a row: 16 px gives 192, rounded up to 256 x 64; 48 px gives
        // 576, rounded up to 1024 x 256.
        const int side = std::clamp(NextPowerOfTwo(pixelSize * 12), 256, 2048);
        cache.atlas = std::make_unique<Texture2D>(side, std::max(64, side / 4));
        cache.atlas->name = "glyph atlas " + std::to_string(pixelSize) + "px";
        cache.atlas->SetWrapMode(TextureWrapMode::Clamp);
        return cache;
    }

    // Finds room for a w x h bitmap; grows the atlas downward when full.
    bool Place(SizeCache& cache, int w, int h, int& x, int& y) {
        Texture2D& atlas = *cache.atlas;
        // The width never grows, so a glyph too wide for it cannot be placed at all.
        if (w + 2 * kPadding > atlas.width()) return false;
        if (cache.cursorX + w + kPadding > atlas.width()) {
            cache.cursorX = kPadding;
            cache.cursorY += cache.shelfHeight + kPadding;
            cache.shelfHeight = 0;
        }
        while (cache.cursorY + h + kPadding > atlas.height()) {
            const int newHeight = atlas.height() * 2;
            if (newHeight > kMaxAtlasSide) return false;
            // Only the height doubles. With the width unchanged the row stride is too, so the old
            // pixels go back as one block.
            std::vector<std::uint8_t> old = atlas.rawData();
            atlas.Reinitialize(atlas.width(), newHeight);
            std::memcpy(atlas.mutableData(), old.data(), old.size());  // rows from the top stay where they were
        }
        x = cache.cursorX;
        y = cache.cursorY;
        cache.cursorX += w + kPadding;
        cache.shelfHeight = std::max(cache.shelfHeight, h);
        return true;
    }
};

Font::Font(std::string path, std::unique_ptr<Impl> impl) : _path(std::move(path)), _impl(std::move(impl)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    // Weak references let a font die with its last user; an expired entry is overwritten by the
    // next load. The key is the path as written, so two spellings of one file load separately.
    static std::map<std::string, std::weak_ptr<Font>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) {
        if (auto font = it->second.lock()) return font;
    }
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
        impl->face = nullptr;
        error = "cannot read font '" + path + "'";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(path, std::move(impl)));
    loaded[path] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    // Remembers a failure too, so a missing font is neither retried nor logged again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        font = Load(kDefaultPath, error);
        if (!font) services::Log::Error("default UI font: " + error);
    }
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Impl::SizeCache& cache = _impl->Size(pixelSize);
    if (auto it = cache.glyphs.find(character); it != cache.glyphs.end()) return it->second;
    // Stored before rasterising, so a failed glyph stays cached as blank and is not attempted
    // again.
    Glyph& glyph = cache.glyphs[character];
    FT_Face face = _impl->face;
    // Needed even when the cache exists, since another size may have used the face in between.
    if (!_impl->Activate(pixelSize)) return glyph;
    // A character the font lacks gives index 0, which draws the font's missing-glyph shape.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.advance = From26Dot6(slot->advance.x);
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Spaces end here with their advance already set. A glyph that finds no room below keeps its
    // advance as well, so text layout holds.
    if (w <= 0 || h <= 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    int x = 0, y = 0;
    if (!_impl->Place(cache, w, h, x, y)) {
        services::Log::Warning("glyph atlas of " + _path + " at " + std::to_string(pixelSize) + "px is full");
        return glyph;
    }
    Texture2D& atlas = *cache.atlas;
    std::uint8_t* pixels = atlas.mutableData();
    for (int row = 0; row < h; ++row) {
        // Source rows are pitch bytes apart, which can differ from the glyph's width.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* dst = pixels + (static_cast<std::size_t>(y + row) * atlas.width() + x) * 4;
        for (int col = 0; col < w; ++col) {
            dst[col * 4 + 0] = 255;
            dst[col * 4 + 1] = 255;
            dst[col * 4 + 2] = 255;
            dst[col * 4 + 3] = src[col];
        }
    }
    atlas.Apply();
    glyph.inAtlas = true;
    glyph.atlasX = x;
    glyph.atlasY = y;
    glyph.width = w;
    glyph.height = h;
    return glyph;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    return _impl->Size(std::clamp(pixelSize, 1, kMaxPixelSize)).metrics;
}

float Font::GetKerning(char32_t left, char32_t right, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    FT_Face face = _impl->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    Impl::SizeCache& cache = _impl->Size(pixelSize);
    // Packs the ordered pair into one key: A (0x41) then V (0x56) gives 0x0000004100000056,
    // distinct from V then A.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (auto it = cache.kerning.find(key); it != cache.kerning.end()) return it->second;
    float value = 0.0f;
    FT_Vector delta{};
    // Unfitted kerning keeps fractions of a pixel, to match the unhinted advances: -96 becomes
    // -1.5.
    if (_impl->Activate(pixelSize) &&
        FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNFITTED,
                       &delta) == 0) {
        value = From26Dot6(delta.x);
    }
    // Zero results and failures are cached as well, so each pair is looked up once per size.
    cache.kerning[key] = value;
    return value;
}

Texture2D& Font::Atlas(int pixelSize) { return *_impl->Size(std::clamp(pixelSize, 1, kMaxPixelSize)).atlas; }

}  // namespace engine::ui
