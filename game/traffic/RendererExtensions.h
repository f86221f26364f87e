#pragma once
// Whether a renderer's world box lies inside, or crosses, a camera's view volume.

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace Tarnwick::Extensions {

struct RendererExtensions {
    RendererExtensions() = delete;

    // False when there is no camera: nobody can see it then.
    static bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera* camera);
};

}  // namespace Tarnwick::Extensions
