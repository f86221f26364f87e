#pragma once
// Meshes that show what the physics test world's colliders are: the scenery builders
// add colliders only, so the playground draws each one with a mesh of the same shape
// (a box for a box collider, the very triangles of a mesh collider, faceted).

#include <memory>

#include "engine/physics/PhysicsMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace playground {

class ColliderVisuals {
public:
    // A box of the collider's size around its centre, in its object's local space.
    static std::shared_ptr<engine::Mesh> BoxMesh(const engine::BoxCollider& box);
    // The collider's triangles with one flat normal per triangle (each triangle gets its
    // own three vertices, so edges stay sharp) and texture coordinates in metres on the
    // axis plane each triangle faces most.
    static std::shared_ptr<engine::Mesh> FacetedMesh(const engine::PhysicsMesh& mesh);

    // Adds a MeshFilter and a MeshRenderer with `material` to the object, shaped like its
    // box or mesh collider. nullptr (and nothing added) when it has neither.
    static engine::MeshRenderer* Show(engine::GameObject& object, std::shared_ptr<engine::Material> material);
};

}  // namespace playground
