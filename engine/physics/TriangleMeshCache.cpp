/*
 * Builds Bullet triangle-mesh shapes and reuses them by content. Get hashes the scale and mesh,
 * confirms a candidate with a full comparison, and either moves that entry to the front or builds
 * a new one. Trim then drops old entries that only the cache holds. The list order is the record
 * of recent use, and _triangles must follow each insertion and removal for the budget to hold.
 */
#include "engine/physics/TriangleMeshCache.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsMesh.h"

namespace engine::physics_detail {

namespace {

// A static triangle mesh with the arrays Bullet reads from kept alive beside it.
struct TriangleMeshHolder {
    // Members are destroyed in reverse order, so the shape goes before the array it reads, and the
    // array before these buffers.
    std::vector<glm::vec3> vertices;  // already scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
};

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes) {
    // FNV-1a over the bytes: quick next to a tree build, and any difference shows.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

std::uint64_t HashOf(const PhysicsMesh& mesh, const glm::vec3& scale) {
    std::uint64_t hash = 14695981039346656037ull;
    // Each call continues from the previous hash, so one value covers scale, vertices and indices
    // in that order.
    hash = Mix(hash, &scale, sizeof(scale));
    hash = Mix(hash, mesh.vertices.data(), mesh.vertices.size() * sizeof(glm::vec3));
    return Mix(hash, mesh.indices.data(), mesh.indices.size() * sizeof(int));
}

}  // namespace

struct TriangleMeshCache::Entry {
    std::uint64_t hash = 0;
    glm::vec3 scale{1.0f};
    std::vector<glm::vec3> vertices;  // unscaled, to tell meshes with equal hashes apart
    std::vector<int> indices;
    std::shared_ptr<btCollisionShape> shape;

    bool Matches(std::uint64_t h, const PhysicsMesh& mesh, const glm::vec3& s) const {
        // The cheap tests come first; the size check must precede memcmp, which reads the same
        // number of bytes from both vertex arrays.
        return hash == h && scale == s && vertices.size() == mesh.vertices.size() &&
               indices == mesh.indices &&
               std::memcmp(vertices.data(), mesh.vertices.data(), vertices.size() * sizeof(glm::vec3)) == 0;
    }
};

std::shared_ptr<btCollisionShape> TriangleMeshCache::Build(const PhysicsMesh& mesh, const glm::vec3& scale) {
    auto holder = std::make_shared<TriangleMeshHolder>();
    holder->vertices.reserve(mesh.vertices.size());
    for (const glm::vec3& v : mesh.vertices) holder->vertices.push_back(v * scale);
    holder->indices = mesh.indices;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Bullet as packed floats");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(holder->indices.size() / 3);
    // Bullet keeps these raw pointers rather than copying, so neither vector may be resized from
    // here on.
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
    // This also stores a pointer to the edge map in the shape, which is why the holder owns the
    // map too.
    btGenerateInternalEdgeInfo(holder->shape.get(), holder->edges.get());
    btBvhTriangleMeshShape* shape = holder->shape.get();
    // The aliasing constructor points at the shape but shares ownership of the holder, so the last
    // user frees the shape and its buffers together.
    return std::shared_ptr<btCollisionShape>(holder, shape);
}

std::shared_ptr<btCollisionShape> TriangleMeshCache::Get(const PhysicsMesh& mesh, const glm::vec3& scale) {
    const std::uint64_t hash = HashOf(mesh, scale);
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (!(*it)->Matches(hash, mesh, scale)) continue;
        _entries.splice(_entries.begin(), _entries, it);
        return _entries.front()->shape;
    }
    auto entry = std::make_shared<Entry>();
    entry->hash = hash;
    entry->scale = scale;
    entry->vertices = mesh.vertices;
    entry->indices = mesh.indices;
    entry->shape = Build(mesh, scale);
    ++_builds;
    _triangles += mesh.indices.size() / 3;
    _entries.push_front(entry);
    // A mesh larger than the whole budget can be evicted at once; the local entry pointer keeps
    // its shape alive for the return.
    Trim();
    return entry->shape;
}

void TriangleMeshCache::Trim() {
    // From the least recently used end, skipping shapes a collider still holds.
    for (auto it = _entries.end(); _triangles > _keptTriangles && it != _entries.begin();) {
        --it;
        // One reference is the entry's own, so more means a user outside. Held shapes still count:
        // with a budget of 100 and sizes 60, 40 and a held 30 from newest to oldest, the 30 is
        // skipped and the 40 erased, leaving 90.
        if ((*it)->shape.use_count() > 1) continue;
        _triangles -= (*it)->indices.size() / 3;
        // erase returns the following element, so the next decrement lands on the entry before the
        // erased one.
        it = _entries.erase(it);
    }
}

}  // namespace engine::physics_detail
