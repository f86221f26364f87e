#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's materials.

#include "engine/core/Ref.h"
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

private:
    const MeshFilter* Filter() const;

    // The object's first live filter, found once: cameras ask for the mesh several times
    // a frame. Filters added later come after it, so it stays the first while it lives.
    mutable Ref<MeshFilter> _filter;
};

}  // namespace engine
