#pragma once
// A collider made from triangles. As static scenery (no body) it is the exact triangle
// mesh; with `convex` set, or on a body (moving triangle meshes are not simulated), it
// is the convex hull of the vertices.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const PhysicsMesh> mesh, bool convex = false);

    const std::shared_ptr<const PhysicsMesh>& mesh() const { return _mesh; }
    // An invalid mesh (see PhysicsMesh::Validate) is refused with an error in the log.
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

    std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const override;

private:
    std::shared_ptr<const PhysicsMesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
