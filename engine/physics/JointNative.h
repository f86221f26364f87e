#pragma once
// Engine internal: the Bullet constraint behind a Joint and the frames it was captured
// with (in each object's own frame, so a moved centre of mass does not shift them).

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btTypedConstraint;
struct btJointFeedback;

namespace engine {
class PhysicsWorld;
class Rigidbody;
}

namespace engine::physics_detail {

struct JointNative {
    JointNative();
    ~JointNative();
    JointNative(const JointNative&) = delete;
    JointNative& operator=(const JointNative&) = delete;

    PhysicsWorld* world = nullptr;  // the world it is registered with, or nullptr
    bool rebuild = false;           // settings changed: recreate the constraint
    std::unique_ptr<btTypedConstraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    // The bodies the live constraint joins; the own body is Bullet's first, the
    // connected one (or Bullet's fixed world body) the second.
    Rigidbody* ownBody = nullptr;
    Rigidbody* connectedBody = nullptr;  // nullptr: the world
    bool inBulletWorld = false;

    bool framesCaptured = false;
    Rigidbody* capturedWith = nullptr;  // connected body when the frames were captured
    glm::vec3 anchorPosition{0.0f};     // where forces and torques are measured, own object's frame
    glm::vec3 ownFramePosition{0.0f};   // joint frame in the own object's frame
    glm::quat ownFrameRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 otherFramePosition{0.0f};  // in the connected object's frame, or the world
    glm::quat otherFrameRotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 lastForce{0.0f};   // on the own body, N
    glm::vec3 lastTorque{0.0f};  // on the own body about the anchor, N·m
};

}  // namespace engine::physics_detail
