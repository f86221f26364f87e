/*
 * Keeps the process-wide list of enabled renderers and gives a renderer its own first material on
 * demand.
 */
#include "engine/render/Renderer.h"

#include "engine/render/ComponentList.h"

namespace engine {

namespace {
ComponentList<Renderer>& List() {
    static ComponentList<Renderer> list;
    return list;
}
}  // namespace

// Covers a renderer destroyed without OnDisable, which would leave a dangling pointer in the list.
Renderer::~Renderer() { List().Remove(this); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    // The new materials count as shared, so the next material() call copies the first again.
    _ownsFirstMaterial = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    _ownsFirstMaterial = false;
}

Material* Renderer::material() {
    if (_materials.empty()) {
        _materials.push_back(std::make_shared<Material>("Standard"));
        _ownsFirstMaterial = true;
    } else if (!_ownsFirstMaterial) {
        // Copies once; later calls return the same copy. An empty first slot gets a new "Standard"
        // material instead.
        if (_materials.front()) {
            _materials.front() = std::make_shared<Material>(*_materials.front());
        } else {
            _materials.front() = std::make_shared<Material>("Standard");
        }
        _ownsFirstMaterial = true;
    }
    return _materials.front().get();
}

void Renderer::OnEnable() { List().Add(this); }

void Renderer::OnDisable() {
    List().Remove(this);
    // Render() clears the flag on listed renderers only, so it would otherwise stay set.
    _visible = false;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return List().items(); }

}  // namespace engine
