/*
 * Hands out a writable mesh, copying one not yet owned only while another shared_ptr also holds
 * it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
    } else if (!_ownsMesh && _mesh.use_count() > 1) {
        _mesh = std::make_shared<Mesh>(*_mesh);
    }
    _ownsMesh = true;
    return _mesh.get();
}

}  // namespace engine
