#pragma once
// A simulated rigid body: its object's pose is driven by the physics world. The shape is
// the compound of the colliders on its object and on children that have no body of
// their own. A kinematic body is driven by its transform instead (or MovePosition /
// MoveRotation) and pushes dynamic bodies out of its way with the velocity of that
// motion. Moving the transform of a dynamic body teleports it (keeping its velocity).
//
// Forces (ForceMode::Force, Acceleration) are gathered until the next physics step and
// act over it; impulses and velocity changes act at once. A body with wheels never
// falls asleep; any other body sleeps when at rest and wakes on forces, velocity
// changes, teleports and contacts.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

namespace physics_detail {
struct BodyNative;
}

class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }  // kilograms
    void SetMass(float kilograms);        // values below 1e-6 kg are raised to it
    // Linear damping: each step the velocity is scaled by max(0, 1 - drag * dt).
    float drag() const { return _drag; }  // 1/s
    void SetDrag(float perSecond);
    float angularDrag() const { return _angularDrag; }  // 1/s, same rule for the spin
    void SetAngularDrag(float perSecond);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    float maxAngularVelocity() const { return _maxAngularVelocity; }  // rad/s, spin is clamped to it
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Centre of mass in the object's local space (metres). Computed from the colliders
    // (volume-weighted) until set; ResetCenterOfMass goes back to the computed one.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Principal moments about the centre of mass in the object's axes, kg·m², from the
    // colliders' shapes with the mass spread by volume (products of inertia ignored).
    glm::vec3 inertiaTensor() const;

    // World velocity of the centre of mass (m/s) and spin (rad/s).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Velocity of a point moving with the body (world point, m/s).
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 GetRelativePointVelocity(const glm::vec3& localPoint) const;

    // The object's pose as the simulation sees it.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic: the pose to reach by the end of the next step (the motion gives the
    // velocity that pushes others). Dynamic: a teleport at the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Engine internal.
    physics_detail::BodyNative* native() const { return _native.get(); }
    // Force and torque gathered for the next step (world, N and N·m); the world reads
    // and clears them.
    glm::vec3& pendingForce() { return _force; }
    glm::vec3& pendingTorque() { return _torque; }
    bool hasCenterOfMassOverride() const { return _comOverride; }
    const glm::vec3& centerOfMassOverride() const { return _com; }
    bool hasMoveTarget() const { return _hasMovePosition || _hasMoveRotation; }
    // Returns the MovePosition / MoveRotation target (defaults from the transform) and clears it.
    void TakeMoveTarget(glm::vec3& position, glm::quat& rotation);

private:
    void ApplyVelocityChange(const glm::vec3& dv);
    void ApplyAngularImpulse(const glm::vec3& worldImpulse);
    void MarkDirty();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _maxAngularVelocity = 50.0f;
    bool _comOverride = false;
    glm::vec3 _com{0.0f};
    glm::vec3 _force{0.0f};
    glm::vec3 _torque{0.0f};
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    glm::vec3 _movePosition{0.0f};
    glm::quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<physics_detail::BodyNative> _native;
};

}  // namespace engine
