#pragma once
// A texture made from RGBA8 pixels held on the CPU: sprites, font atlases, patterns.
// Pixels are stored row by row from the TOP row down (as image files and font
// rasterisers produce them), 4 bytes per pixel, straight (not premultiplied) alpha.
// Changes become visible after Apply(), which bumps `version()` so the backend uploads
// again. In texture coordinates the top row is at v = 1 (see Texture.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

// One pixel, 0..255 per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 FromColor(const Color& c);
    Color ToColor() const;
};

class Texture2D final : public Texture {
public:
    // A width x height texture, every pixel transparent black. Sizes below 1 become 1.
    Texture2D(int width, int height, bool mipmaps = false);

    // A shared 1x1 opaque white texture (what "no texture" samples as).
    static std::shared_ptr<Texture2D> whiteTexture();
    // Reads a PNG file; nullptr and a message in `error` when it cannot.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path, std::string& error);

    // Changes the size; the pixels become transparent black.
    void Reinitialize(int width, int height);

    // x from the left, y from the TOP row, both in pixels; outside reads transparent black
    // and writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 pixel);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32::FromColor(color)); }
    // Every pixel at once, top row first; the count must be width * height (else ignored,
    // returning false).
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Raw RGBA bytes, top row first; size width * height * 4 (else ignored, returning false).
    bool SetRawData(const std::vector<std::uint8_t>& rgba);
    void Fill(Color32 pixel);

    const std::vector<std::uint8_t>& rawData() const { return _pixels; }
    // Direct writes; call Apply() afterwards.
    std::uint8_t* mutableData() { return _pixels.data(); }

    // Marks the pixels changed so the next frame uploads them.
    void Apply() { ++_version; }
    std::uint64_t version() const { return _version; }
    bool mipmaps() const { return _mipmaps; }

    // The uv rectangle (min corner, max corner) of a pixel rectangle given from the
    // top-left corner, for sub-images of an atlas.
    void PixelRectToUv(float x, float y, float w, float h, Vector2& uvMin, Vector2& uvMax) const;

private:
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    bool _mipmaps = false;
};

}  // namespace engine
