#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// A static triangle mesh with the arrays Bullet reads from kept alive beside it.
struct TriangleMeshHolder {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
};

}  // namespace

MeshCollider::MeshCollider(std::shared_ptr<const PhysicsMesh> mesh, bool convex) : _convex(convex) {
    SetMesh(std::move(mesh));
}

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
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
        for (const glm::vec3& v : _mesh->vertices) hull->addPoint(physics_detail::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        return hull;
    }
    auto holder = std::make_shared<TriangleMeshHolder>();
    holder->vertices.reserve(_mesh->vertices.size());
    for (const glm::vec3& v : _mesh->vertices) holder->vertices.push_back(v * scale);
    holder->indices = _mesh->indices;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Bullet as packed floats");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(holder->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(holder->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(holder->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(holder->vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    holder->array = std::make_unique<btTriangleIndexVertexArray>();
    holder->array->addIndexedMesh(part, PHY_INTEGER);
    holder->shape = std::make_unique<btBvhTriangleMeshShape>(holder->array.get(), true, true);
    holder->shape->setMargin(0.0f);
    holder->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(holder->shape.get(), holder->edges.get());
    btBvhTriangleMeshShape* shape = holder->shape.get();
    return std::shared_ptr<btCollisionShape>(holder, shape);
}

}  // namespace engine
