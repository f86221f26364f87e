#pragma once
// Base of the shapes that take part in the physics simulation. A collider on an object
// with a Rigidbody, or on a child of one that has no body of its own, becomes part of
// that body's compound shape (at its pose relative to the body, with the hierarchy's
// scale baked in). A collider without any body in its parents is static scenery; it
// follows its transform when that moves unless the object is marked static.
// A trigger collider does not push anything: it reports OnTriggerEnter / Stay / Exit.
//
// Callbacks come after each physics step, to the behaviours on the collider's object
// and on its body's object (each once; disabled behaviours too, so they can switch
// themselves on). Enter comes in the first step a pair touches, Stay in every later
// step, Exit in the first step after. A pair ends without Exit when one of its
// colliders is disabled, deactivated or destroyed. Only pairs with a body on at least
// one side report; solid pairs need a non-kinematic body (like the contacts themselves).
// Layers: the colliders of a body touch others by the layer of the body's object (a
// body is one object to the broad phase); queries test each collider's own layer.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderNative;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material) { _material = material; }

    // The enabled Rigidbody this collider moves with: the nearest one on this object or
    // its ancestors, or nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned box around the shape (empty at the object's position when the
    // collider has no shape).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Engine internal: the physics layer's state for this collider.
    physics_detail::ColliderNative* native() const { return _native.get(); }
    // Engine internal: a Bullet shape centred on the collider's centre, with `scale`
    // (the object's world scale, per axis) baked in, for a static object or (onBody) a
    // part of a body; nullptr when there is nothing to collide with (an empty mesh, a wheel).
    virtual std::shared_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool onBody) const = 0;
    // Engine internal: the shape's centre in the object's local space (metres, unscaled).
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    // Engine internal: bumped whenever the shape's parameters change.
    std::uint64_t shapeRevision() const { return _shapeRevision; }

protected:
    Collider();
    // Subclasses call this from every setter that changes the shape.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    PhysicsMaterial _material;
    std::uint64_t _shapeRevision = 1;
    std::unique_ptr<physics_detail::ColliderNative> _native;
};

}  // namespace engine
