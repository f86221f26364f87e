/*
 * Keeps a collider registered with the current physics world while it is enabled, and marks that
 * world dirty when its shape, trigger flag or parent changes. Shapes are not built at the time of
 * a change: the revision counter goes up and the native side rebuilds on its next request.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : _native(std::make_unique<physics_detail::ColliderNative>(*this)) {}

Collider::~Collider() {
    // Normally OnDisable has taken it out of the world already.
    if (_native && _native->world) _native->world->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    ++_shapeRevision;
    if (_native && _native->world) _native->world->MarkDirty();
}

// Disabled bodies are passed over, so a collider below one attaches to the next enabled body
// further up, or to none.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    const glm::vec3 scale = t->lossyScale();
    // The centre is unscaled, so it is scaled first, then rotated, then moved. The shape has its
    // scale baked in and needs only this origin and the rotation.
    const glm::vec3 origin = t->position() + t->rotation() * (scale * shapeCenter());
    const auto& shape = _native->EnsureShape(scale, attachedRigidbody() != nullptr);
    if (!shape) return Bounds(origin, glm::vec3(0.0f));
    btVector3 min, max;
    shape->getAabb(physics_detail::ToBt(origin, t->rotation()), min, max);
    return Bounds::FromMinMax(physics_detail::ToGlm(min), physics_detail::ToGlm(max));
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (_native->world) _native->world->Remove(*this);
}

void Collider::OnTransformParentChanged() {
    if (_native->world) _native->world->MarkDirty();
}

}  // namespace engine
