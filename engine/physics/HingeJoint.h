#pragma once
// Lets this object's body turn about one axis through an anchor, relative to the
// connected body (or the world), optionally within limits and pulled by a spring.

#include "engine/physics/JointLimits.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    HingeJoint() = default;

    const glm::vec3& anchor() const { return _anchor; }  // local, metres
    void SetAnchor(const glm::vec3& anchor);
    const glm::vec3& axis() const { return _axis; }  // local direction (normalised when used)
    void SetAxis(const glm::vec3& axis);
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);
    bool useSpring() const { return _useSpring; }
    void SetUseSpring(bool use);
    // spring in N·m/rad, damper in N·m·s/rad, targetPosition in degrees.
    const JointSpring& spring() const { return _spring; }
    void SetSpring(const JointSpring& spring);

    // Current angle about the axis, degrees, relative to the connected pose.
    float angle() const;
    // Current angular speed about the axis, degrees per second.
    float velocity() const;

    glm::vec3 localAnchor() const override { return _anchor; }
    glm::vec3 localAxis() const override { return _axis; }
    bool freesAxis() const override { return true; }

private:
    glm::vec3 _anchor{0.0f};
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    bool _useLimits = false;
    JointLimits _limits;
    bool _useSpring = false;
    JointSpring _spring;
};

}  // namespace engine
