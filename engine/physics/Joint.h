#pragma once
// Base of the joints: a constraint between the Rigidbody on this object and
// `connectedBody` (or the world when that is empty). The relative pose of the two is
// captured when the joint is first simulated and whenever connectedBody changes.
//
// Breaking: after each physics step the force (N) and torque (N·m) the constraint
// needed in that step are compared with breakForce and breakTorque; when one is
// exceeded the joint stops acting, OnJointBreak(breakForce) is sent once to the
// behaviours on this object, and the joint component is destroyed. Destroying or
// disabling a joint from code sends nothing. While either body is disabled or
// destroyed the joint does not act.

#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct JointNative;
}

class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    // nullptr joins the body to the world at the current pose.
    void SetConnectedBody(Rigidbody* body);
    float breakForce() const { return _breakForce; }  // newtons, infinity = unbreakable
    void SetBreakForce(float newtons) { _breakForce = newtons; }
    float breakTorque() const { return _breakTorque; }  // N·m, infinity = unbreakable
    void SetBreakTorque(float newtonMetres) { _breakTorque = newtonMetres; }
    bool enableCollision() const { return _enableCollision; }  // the two bodies collide with each other
    void SetEnableCollision(bool enable);
    // True once the joint has broken (it is destroyed at the end of that frame).
    bool isBroken() const { return _broken; }

    // Force and torque the joint applied on this object's body in the last step
    // (world, N and N·m about the anchor).
    glm::vec3 currentForce() const;
    glm::vec3 currentTorque() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine internal.
    physics_detail::JointNative* native() const { return _native.get(); }
    const Ref<Rigidbody>& connectedBodyRef() const { return _connectedBody; }
    void MarkBroken() { _broken = true; }
    // Anchor in this object's local space (metres) and the axis (local, unit) the
    // derived joint frees or limits.
    virtual glm::vec3 localAnchor() const { return glm::vec3(0.0f); }
    virtual glm::vec3 localAxis() const { return glm::vec3(1.0f, 0.0f, 0.0f); }
    // True for the hinge (one free angle about the axis), false for the fixed joint.
    virtual bool freesAxis() const = 0;
    // Asks the world to rebuild the constraint (limits, springs changed).
    void ConstraintChanged();

protected:
    Joint();

private:
    Ref<Rigidbody> _connectedBody;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    bool _enableCollision = false;
    bool _broken = false;
    std::unique_ptr<physics_detail::JointNative> _native;
};

}  // namespace engine
