#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = drawMesh();
    if (!mesh) return Bounds(transform()->position(), Vector3(0.0f));
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
