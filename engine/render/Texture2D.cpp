/*
 * Edits pixels in a CPU byte array whose length is kept at width * height * 4, which the index
 * arithmetic and the bulk setters' size checks rely on. Writes leave the version alone, so a batch
 * of edits needs one Apply() at its end; Reinitialize raises it by itself.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PngFile.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    // Clamped first so that the result fits a byte, then rounded: 0.5 becomes 127.5 and is stored
    // as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Bytes hold 256 steps, so a colour may return slightly altered: 0.5 is stored as 128 and reads
// back as about 0.502.
Color Color32::ToColor() const { return Color(r, g, b, a) / 255.0f; }

Texture2D::Texture2D(int width, int height, bool mipmaps) : _mipmaps(mipmaps) { Reinitialize(width, height); }

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Built once, on the first call, and then shared, so a change to its pixels would reach every
    // user.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name = "white";
        t->Fill({255, 255, 255, 255});
        t->Apply();
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string& error) {
    Image image;
    if (!PngFile::Read(path, image, error)) return nullptr;
    // Made at the image's size so that the byte count matches what SetRawData expects.
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    texture->SetRawData(image.rgba);
    texture->Apply();
    texture->name = path;
    return texture;
}

void Texture2D::Reinitialize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    // Widening to size_t before multiplying keeps large sizes from overflowing int: 40000 x 40000
    // needs 6.4 billion bytes.
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    ++_version;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Both axes are checked, since x = -1 could otherwise land on the last pixel of the row above.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // In a texture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 pixel) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    // Checked before anything is written, so a rejected call leaves the old pixels whole.
    if (pixels.size() != static_cast<std::size_t>(_width) * _height) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        _pixels[i * 4 + 0] = pixels[i].r;
        _pixels[i * 4 + 1] = pixels[i].g;
        _pixels[i * 4 + 2] = pixels[i].b;
        _pixels[i * 4 + 3] = pixels[i].a;
    }
    return true;
}

bool Texture2D::SetRawData(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != _pixels.size()) return false;
    _pixels = rgba;
    return true;
}

void Texture2D::Fill(Color32 pixel) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i + 0] = pixel.r;
        _pixels[i + 1] = pixel.g;
        _pixels[i + 2] = pixel.b;
        _pixels[i + 3] = pixel.a;
    }
}

// Flips y, so the rectangle's bottom edge gives the smaller v. In a 64 x 64 atlas, a 16 x 16
// rectangle at (16, 0) gives (0.25, 0.75) to (0.5, 1).
void Texture2D::PixelRectToUv(float x, float y, float w, float h, Vector2& uvMin, Vector2& uvMax) const {
    const float tw = static_cast<float>(_width);
    const float th = static_cast<float>(_height);
    uvMin = Vector2(x / tw, 1.0f - (y + h) / th);
    uvMax = Vector2((x + w) / tw, 1.0f - y / th);
}

}  // namespace engine
