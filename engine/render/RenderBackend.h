#pragma once
// What a drawing backend does for the render system: draw a camera's pass, blit
// textures through materials, draw the screen list, read pixels back, present. The
// OpenGL backend draws; the null backend only keeps the bookkeeping (render textures
// count as written) so everything above it behaves the same without a GPU.

#include <string>

#include "engine/math/Types.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Image.h"

namespace engine {

class Material;
class RenderTexture;
class ScreenDrawList;
class Shader;
class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool isNull() const = 0;
    // The GPU's renderer name ("null" for the null backend).
    virtual std::string rendererName() const = 0;
    // Size of the screen in drawable pixels.
    virtual Vector2Int drawableSize() const = 0;
    virtual Vector2Int windowSize() const { return drawableSize(); }

    virtual void BeginFrame() {}
    virtual void DrawCamera(const CameraPass& pass) = 0;
    // Draws `source` over the destination through the material's pass (a plain copy
    // without one). A null destination is the screen, limited to `screenViewport`
    // (pixels from the bottom-left; zero size = everything).
    virtual void Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass,
                      const Vector4& screenViewport) = 0;
    virtual void DrawScreenList(const ScreenDrawList& list) = 0;
    // True when the shader can draw meshes here: a surface shader whose every pass
    // builds on this GPU (the null backend builds nothing and only checks the kind).
    virtual bool CanDrawMeshes(const Shader& shader);
    // The screen as drawn so far this frame (before presenting), top row first.
    virtual Image ReadScreen() = 0;
    virtual Image ReadTexture(const RenderTexture& texture) = 0;
    virtual void Present() = 0;
    // Waits until the GPU has finished every command (for timing).
    virtual void Finish() {}

    virtual bool fullscreen() const { return false; }
    virtual void SetFullscreen(bool) {}
    virtual void SetWindowSize(int /*width*/, int /*height*/) {}
    // Draw calls issued since BeginFrame.
    virtual int drawCalls() const { return 0; }
};

}  // namespace engine
