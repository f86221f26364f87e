#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's materials.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    // The mesh's bounds through the object's transform; a point at the object's position
    // when there is no mesh.
    Bounds bounds() const override;
    const Mesh* drawMesh() const override;
};

}  // namespace engine
