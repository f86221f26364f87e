/*
 * Hands blits to the current render system's backend; without a system nothing is drawn, but a
 * given destination is still marked as written.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->backend().Blit(source, destination, material, pass, Vector4(0.0f));
    } else if (destination) {
        destination->MarkWritten();
    }
}

}  // namespace engine
