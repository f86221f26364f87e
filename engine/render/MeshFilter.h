#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}

    // The mesh, shared with other filters that draw the same geometry.
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // A writable mesh of this filter's own: the first call copies a shared mesh (or
    // creates an empty one), so changes do not reach other objects.
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _ownsMesh = true;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};

}  // namespace engine
