#pragma once
// A texture cameras and effects draw into: an RGBA8 colour buffer and, optionally, a
// depth buffer. A camera with a target texture draws there instead of the screen;
// full-screen effects receive the camera's picture in one and write the next.

#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    // Sizes below 1 become 1. depthBits 0 makes no depth buffer.
    RenderTexture(int width, int height, int depthBits = 24);

    int depth() const { return _depthBits; }
    // Changes the size (the contents are lost).
    void SetSize(int width, int height);
    std::uint64_t sizeVersion() const { return _sizeVersion; }

    // A texture from the render system's pool for this frame's work (effect chains);
    // give it back with ReleaseTemporary. Pool textures unused for a few frames are freed.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 24);
    static void ReleaseTemporary(RenderTexture* texture);

    // Counts the draws into it: a full-screen effect that wrote its destination is told
    // apart from one that left it alone.
    std::uint64_t writeCount() const { return _writeCount; }
    void MarkWritten() { ++_writeCount; }

    // The pixels, top row first (an empty image with the null backend).
    Image ReadPixels() const;

private:
    int _depthBits = 24;
    std::uint64_t _sizeVersion = 1;
    std::uint64_t _writeCount = 0;
};

}  // namespace engine
