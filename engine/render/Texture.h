#pragma once
// What every texture shares: a size in pixels, how it is filtered and wrapped, and the
// backend's copy. Texture2D holds CPU pixels; RenderTexture is drawn into by cameras
// and effects. Texture coordinates follow the usual GPU convention: (0, 0) is the
// bottom-left corner of the image, (1, 1) the top-right.

#include <cstdint>
#include <string>

#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }    // pixels
    int height() const { return _height; }  // pixels

    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode);

    // Bumped by every change of filter or wrap mode, so the backend re-applies them.
    std::uint64_t samplerVersion() const { return _samplerVersion; }

    std::string name;

    // Backend data; used by the render backends only.
    GpuSlot& gpuSlot() const { return _gpu; }

protected:
    Texture() = default;
    int _width = 0;
    int _height = 0;

private:
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    std::uint64_t _samplerVersion = 1;
    mutable GpuSlot _gpu;
};

}  // namespace engine
