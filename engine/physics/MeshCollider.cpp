/*
 * Chooses the collision shape for a mesh: a convex hull for convex or moving colliders and for
 * meshes without indices, otherwise a triangle mesh, shared through the current world when there
 * is one. Accepted changes end in ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleMeshCache.h"
#include "engine/services/Log.h"

namespace engine {

MeshCollider::MeshCollider(std::shared_ptr<const PhysicsMesh> mesh, bool convex) : _convex(convex) {
    SetMesh(std::move(mesh));
}

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    // Null skips validation and clears the mesh, after which BuildShape returns no shape. A
    // refused mesh leaves the previous one in place.
    if (mesh) {
        const std::string problem = mesh->Validate();
        if (!problem.empty()) {
            services::Log::Error("MeshCollider: mesh refused: " + problem);
            return;
        }
    }
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale, bool onBody) const {
    if (!_mesh || _mesh->vertices.empty()) return nullptr;
    if (_convex || onBody || _mesh->indices.empty()) {
        auto hull = std::make_shared<btConvexHullShape>();
        // Passing false puts off the bounds update, which would otherwise run for every point;
        // recalcLocalAabb then does it once.
        for (const glm::vec3& v : _mesh->vertices) hull->addPoint(physics_detail::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        return hull;
    }
    // The same ground comes back with every reload of a scene: build its tree once.
    if (PhysicsWorld* world = PhysicsWorld::Current()) return world->SharedTriangleMesh(*_mesh, scale);
    return physics_detail::TriangleMeshCache::Build(*_mesh, scale);
}

}  // namespace engine
