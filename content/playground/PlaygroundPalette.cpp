/*
 * Creates the materials for one scene build and paints the two textures in code, so no image files
 * are loaded here. Make calls Solid for each material and gives the ground and the ramp a texture
 * on top. The ramp's tiling is set here, while the ground's is left to the world builder, which
 * knows the ground's size.
 */
#include "content/playground/PlaygroundPalette.h"

#include "engine/render/Texture2D.h"

namespace playground {

using namespace engine;

namespace {

constexpr int kTilePixels = 64;

// Every call makes a new material, so changing one colour or texture leaves the others alone.
std::shared_ptr<Material> Solid(const char* name, const Color& color) {
    auto material = std::make_shared<Material>("Standard");
    material->name = name;
    material->SetColor(color);
    return material;
}

// A 2 x 2 checker in one texture repeat, each with a thin darker border, so the
// ground reads as a grid of squares from high above.
std::shared_ptr<Texture2D> GroundTexture() {
    auto texture = std::make_shared<Texture2D>(kTilePixels, kTilePixels, true);
    texture->name = "PlaygroundGround";
    const int half = kTilePixels / 2;
    const Color32 light{150, 158, 146, 255}, dark{128, 137, 126, 255}, line{100, 108, 98, 255};
    for (int y = 0; y < kTilePixels; ++y) {
        for (int x = 0; x < kTilePixels; ++x) {
            // Lines fall on pixels 0 and 32 of each axis, the low edges of the squares; the next
            // square or repeat closes the other side. Over an 8 m repeat one pixel is 12.5 cm.
            const bool border = x % half == 0 || y % half == 0;
            // Pixel (40, 10) is in square 1 + 0 = 1, so dark; (40, 40) is in 1 + 1 = 2, so light.
            const bool odd = ((x / half) + (y / half)) % 2 == 1;
            texture->SetPixel32(x, y, border ? line : (odd ? dark : light));
        }
    }
    texture->SetFilterMode(FilterMode::Trilinear);
    texture->SetWrapMode(TextureWrapMode::Repeat);
    texture->Apply();
    return texture;
}

// Bands across the ramp, one metre each, so its slope reads from above.
std::shared_ptr<Texture2D> StripeTexture() {
    // The colour changes only along y, so four columns are enough; eight rows go to each band.
    auto texture = std::make_shared<Texture2D>(4, 16, true);
    texture->name = "PlaygroundStripes";
    const Color32 yellow{250, 190, 40, 255}, dark{60, 56, 52, 255};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, y < 8 ? yellow : dark);
    }
    texture->SetFilterMode(FilterMode::Trilinear);
    texture->Apply();
    return texture;
}

}  // namespace

PlaygroundPalette PlaygroundPalette::Make() {
    PlaygroundPalette p;
    // White leaves the texture's own colours untinted.
    p.ground = Solid("Ground", Color(1.0f));
    p.ground->SetMainTexture(GroundTexture());
    p.ramp = Solid("Ramp", Color(1.0f));
    p.ramp->SetMainTexture(StripeTexture());
    // Half a repeat per texture coordinate unit, so a repeat spans 2 m where those units are
    // metres.
    p.ramp->SetMainTextureScale(glm::vec2(1.0f / kRampStripeRepeatMetres));
    p.wall = Solid("Wall", Color(0.72f, 0.30f, 0.24f, 1.0f));
    p.prop = Solid("Prop", Color(0.25f, 0.45f, 0.80f, 1.0f));
    p.crate = Solid("Crate", Color(0.70f, 0.50f, 0.28f, 1.0f));
    p.carPaint = Solid("CarPaint", Color(0.86f, 0.12f, 0.10f, 1.0f));
    p.carGlass = Solid("CarGlass", Color(0.16f, 0.20f, 0.26f, 1.0f));
    p.tyre = Solid("Tyre", Color(0.08f, 0.08f, 0.09f, 1.0f));
    p.hub = Solid("Hub", Color(0.80f, 0.80f, 0.82f, 1.0f));
    return p;
}

}  // namespace playground
