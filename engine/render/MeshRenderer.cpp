/*
 * Reaches the mesh through the object's filter, and turns the mesh's local bounds into world
 * bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
    if (const MeshFilter* kept = _filter.Get()) return kept;
    MeshFilter* found = GetComponent<MeshFilter>();
    // Only a successful lookup is kept, so a filter added after a failed one is still found on the
    // next call.
    if (found) _filter = found;
    return found;
}

const Mesh* MeshRenderer::drawMesh() const {
    const MeshFilter* filter = Filter();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = drawMesh();
    if (!mesh) return Bounds(transform()->position(), Vector3(0.0f));
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
