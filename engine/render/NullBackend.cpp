/*
 * Keeps up the effects callers can observe without drawing: a window size of at least 1 by 1 and
 * written marks on target textures.
 */
#include "engine/render/NullBackend.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"

namespace engine {

NullBackend::NullBackend(Vector2Int size) : _size(glm::max(size, Vector2Int(1))) {}

void NullBackend::SetWindowSize(int width, int height) { _size = glm::max(Vector2Int(width, height), Vector2Int(1)); }

void NullBackend::DrawCamera(const CameraPass& pass) {
    if (pass.target) pass.target->MarkWritten();
}

void NullBackend::Blit(const Texture&, RenderTexture* destination, const Material*, int, const Vector4&) {
    if (destination) destination->MarkWritten();
}

Image NullBackend::ReadScreen() {
    Image image;
    image.width = _size.x;
    image.height = _size.y;
    // The cast comes first so that the whole product is computed in size_t, not int.
    image.rgba.assign(static_cast<std::size_t>(_size.x) * _size.y * 4, 0);
    // Index 3 is the first alpha byte; a 2 by 1 screen sets bytes 3 and 7.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

Image NullBackend::ReadTexture(const RenderTexture&) { return Image(); }

}  // namespace engine
