#pragma once
// Engine internal: what a Bullet collision object stands for, kept in its user pointer.
// A body's compound object names the body; a standalone object (static scenery or a
// trigger) names its collider and, for a trigger riding on a body, that body.

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::physics_detail {

struct BodyNative;

struct ObjectTag {
    Rigidbody* body = nullptr;          // the body the object moves with; nullptr for static scenery
    BodyNative* bodyNative = nullptr;   // set on a body's compound object
    Collider* collider = nullptr;       // set on a standalone collider's object
    int layer = 0;                      // 0..31
    bool trigger = false;
    bool dynamic = false;               // moves under forces (a non-kinematic body)

    // The collider behind a contact or ray hit on this object: the standalone collider,
    // or the compound's child `childIndex`; nullptr when unknown.
    Collider* ColliderAt(int childIndex) const;
};

}  // namespace engine::physics_detail
