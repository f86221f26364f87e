#pragma once
// The backend without a GPU: draws nothing, reports a settable screen size, counts
// render textures as written when something draws into them, and reads the screen as
// opaque black.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    explicit NullBackend(Vector2Int size);

    bool isNull() const override { return true; }
    std::string rendererName() const override { return "null"; }
    Vector2Int drawableSize() const override { return _size; }
    void SetWindowSize(int width, int height) override;
    bool fullscreen() const override { return _fullscreen; }
    void SetFullscreen(bool fullscreen) override { _fullscreen = fullscreen; }

    void DrawCamera(const CameraPass& pass) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass,
              const Vector4& screenViewport) override;
    void DrawScreenList(const ScreenDrawList&) override {}
    Image ReadScreen() override;
    Image ReadTexture(const RenderTexture& texture) override;
    void Present() override {}

private:
    Vector2Int _size;
    bool _fullscreen = false;
};

}  // namespace engine
