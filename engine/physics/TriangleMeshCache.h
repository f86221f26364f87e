#pragma once
// Engine internal: static triangle-mesh shapes shared by every collider with the same
// triangles and scale. Building one (its bounding-volume tree and the internal-edge
// table that keeps wheels and boxes from catching on the seams between triangles)
// costs milliseconds for a world's ground, and a scene reload builds the same ground
// again: the cache hands back the shape built before. Shapes are read-only to Bullet,
// so one shape serves any number of colliders and worlds.
//
// Entries nobody uses any more are kept for later loads while the cache holds at most
// its budget of triangles (kKeptTriangles unless told); beyond that the least recently used go first.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include <glm/glm.hpp>

class btCollisionShape;

namespace engine {
struct PhysicsMesh;
}

namespace engine::physics_detail {

class TriangleMeshCache {
public:
    static constexpr std::size_t kKeptTriangles = 1u << 20;

    explicit TriangleMeshCache(std::size_t keptTriangles = kKeptTriangles) : _keptTriangles(keptTriangles) {}

    // The shape of `mesh` (three indices a triangle) scaled by `scale`, built on first use.
    std::shared_ptr<btCollisionShape> Get(const PhysicsMesh& mesh, const glm::vec3& scale);

    std::size_t entryCount() const { return _entries.size(); }
    std::size_t builds() const { return _builds; }

    // Builds a shape without the cache.
    static std::shared_ptr<btCollisionShape> Build(const PhysicsMesh& mesh, const glm::vec3& scale);

private:
    struct Entry;
    void Trim();

    std::list<std::shared_ptr<Entry>> _entries;  // most recently used first
    std::size_t _keptTriangles;
    std::size_t _triangles = 0;
    std::size_t _builds = 0;
};

}  // namespace engine::physics_detail
