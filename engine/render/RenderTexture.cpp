/*
 * Holds a render texture's size, depth bits and size version, and hands pooling and read-back to
 * the current render system.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : _depthBits(std::max(0, depthBits)) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    SetWrapMode(TextureWrapMode::Clamp);
}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size leaves the version alone, so whoever compares versions sees real changes
    // only.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_sizeVersion;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
    return RenderSystem::Ensure().GetTemporary(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // Uses Current() rather than Ensure(): with no render system there is no pool to return to,
    // and none should be installed for it.
    if (RenderSystem* system = RenderSystem::Current()) system->ReleaseTemporary(texture);
}

Image RenderTexture::ReadPixels() const {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->backend().ReadTexture(*this) : Image();
}

}  // namespace engine
