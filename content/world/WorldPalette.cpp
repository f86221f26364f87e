/*
 * Makes materials for the world's pieces; Glass creates a new one per call, so recolouring one
 * see-through surface leaves the others alone.
 */
#include "content/world/WorldPalette.h"

#include "engine/render/Material.h"

namespace content::world::palette {

std::shared_ptr<engine::Material> Solid(const engine::Color& color) { return engine::Material::Solid(color); }

std::shared_ptr<engine::Material> Glass(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Transparent");
    material->SetColor(color);
    return material;
}

}  // namespace content::world::palette
