/*
 * Turns a collider into something visible by deriving a mesh from its shape and attaching it to
 * the same object. Show picks the source and passes it to BoxMesh or FacetedMesh, which only build
 * meshes and leave the collider untouched.
 */
#include "content/playground/ColliderVisuals.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace playground {

using namespace engine;

std::shared_ptr<Mesh> ColliderVisuals::BoxMesh(const BoxCollider& box) {
    std::shared_ptr<Mesh> mesh = Primitives::Box(box.size());
    // Moving every vertex equally leaves the normals valid, but the bounds must follow the shift.
    if (box.center() != glm::vec3(0.0f)) {
        std::vector<Vector3> vertices = mesh->vertices();
        for (Vector3& v : vertices) v += box.center();
        mesh->SetVertices(std::move(vertices));
        mesh->RecalculateBounds();
    }
    return mesh;
}

std::shared_ptr<Mesh> ColliderVisuals::FacetedMesh(const PhysicsMesh& source) {
    auto mesh = std::make_shared<Mesh>("ColliderMesh");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices;
    const int count = static_cast<int>(source.vertices.size());
    // The t + 2 test ignores an incomplete triple at the end of the list.
    for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
        const int ia = source.indices[t], ib = source.indices[t + 1], ic = source.indices[t + 2];
        // One index out of range drops the whole triangle, before any vertex is read.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const glm::vec3 a = source.vertices[static_cast<std::size_t>(ia)];
        const glm::vec3 b = source.vertices[static_cast<std::size_t>(ib)];
        const glm::vec3 c = source.vertices[static_cast<std::size_t>(ic)];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, and it must not be near zero
        // for the division below.
        const float length = glm::length(n);
        if (length < 1e-9f) continue;  // a degenerate triangle shows nothing
        const glm::vec3 normal = n / length;
        // Absolute values let opposite faces choose the same plane. A normal of (0.6, 0.8, 0) is
        // steepest in y, so its coordinates come from x and z; ties favour y, then x.
        const glm::vec3 m = glm::abs(normal);
        for (const glm::vec3& p : {a, b, c}) {
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(p);
            normals.push_back(normal);
            // Metres on the axis plane the triangle faces most (a box projection).
            uv.push_back(m.y >= m.x && m.y >= m.z ? glm::vec2(p.x, p.z)
                         : m.x >= m.z             ? glm::vec2(p.z, p.y)
                                                  : glm::vec2(p.x, p.y));
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTrianglesAll(std::move(indices));
    return mesh;
}

MeshRenderer* ColliderVisuals::Show(GameObject& object, std::shared_ptr<Material> material) {
    std::shared_ptr<Mesh> mesh;
    // A box wins when the object has both colliders. A mesh collider without a mesh counts as no
    // shape.
    if (auto* box = object.GetComponent<BoxCollider>()) {
        mesh = BoxMesh(*box);
    } else if (auto* collider = object.GetComponent<MeshCollider>(); collider && collider->mesh()) {
        mesh = FacetedMesh(*collider->mesh());
    }
    if (!mesh) return nullptr;
    object.AddComponent<MeshFilter>(std::move(mesh));
    return object.AddComponent<MeshRenderer>(std::move(material));
}

}  // namespace playground
