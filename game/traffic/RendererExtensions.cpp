#include "game/traffic/RendererExtensions.h"

#include "engine/math/Frustum.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Tarnwick::Extensions {

bool RendererExtensions::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera* camera) {
    if (!camera) return false;
    const auto planes = camera->frustumPlanes();
    return engine::Frustum::TestPlanesAABB(planes, renderer.bounds());
}

}  // namespace Tarnwick::Extensions
