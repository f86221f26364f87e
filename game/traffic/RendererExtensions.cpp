#include "game/traffic/RendererExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Tarnwick::Extensions {

bool RendererExtensions::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera* camera) {
    // The camera's own frustum test: its six planes against the renderer's world box.
    return camera && camera->IsVisible(renderer.bounds());
}

}  // namespace Tarnwick::Extensions
