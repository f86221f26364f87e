/*
 * Raises the sampler version only when a mode really changes, so setting the same value again
 * causes no extra work.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::~Texture() = default;

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == _filterMode) return;
    _filterMode = mode;
    ++_samplerVersion;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == _wrapMode) return;
    _wrapMode = mode;
    ++_samplerVersion;
}

}  // namespace engine
