#include "engine/render/PostProcessRenderContext.h"

#include "engine/render/Graphics.h"

namespace engine {

void PostProcessRenderContext::BlitFullscreenTriangle(const Texture& from, RenderTexture& to, PropertySheet& sheet,
                                                      int pass) {
    // The factory has reported a missing shader already; the copy keeps the picture.
    Graphics::Blit(from, to, sheet.shaderMissing() ? nullptr : &sheet.material(), pass);
}

}  // namespace engine
