#pragma once
// Drawing outside the scene's cameras: full-screen copies of one texture into another
// through a material, as image effects do in OnRenderImage.

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Draws `source` over all of `destination` with a full-screen triangle through the
    // material's pass (its shader reads the source as _MainTex); without a material a
    // plain copy. A null destination is the screen. The destination counts as written.
    static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = 0);
    static void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr,
                     int pass = 0) {
        Blit(source, &destination, material, pass);
    }
};

}  // namespace engine
