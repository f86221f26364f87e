/*
 * Caches one Bullet shape per collider and rebuilds it when the scale, the placement or the
 * owner's revision no longer matches.
 */
#include "engine/physics/ColliderNative.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

ColliderNative::ColliderNative(Collider& owner) : owner(owner) { tag.collider = &owner; }

ColliderNative::~ColliderNative() {
    // The collision object refers to its shape by raw pointer, so it goes before the shapes.
    object.reset();
    objectShape.reset();
    shape.reset();
}

const std::shared_ptr<btCollisionShape>& ColliderNative::EnsureShape(const glm::vec3& scale, bool onBody) {
    // A null shape never counts as fresh, so BuildShape runs again on each request.
    const bool fresh = shape && shapeRevision == owner.shapeRevision() && shapeOnBody == onBody &&
                       glm::all(glm::lessThanEqual(glm::abs(shapeScale - scale), glm::vec3(1e-6f)));
    if (!fresh) {
        shape = owner.BuildShape(scale, onBody);
        shapeScale = scale;
        shapeRevision = owner.shapeRevision();
        shapeOnBody = onBody;
    }
    return shape;
}

}  // namespace engine::physics_detail
