#pragma once
// Base of everything that lives in a scene (game objects and their components).
// Each object carries a shared "life" record so that weak handles (Ref<T>) can tell
// when it has been destroyed without owning it.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the lifetime of the process; never reused.
    std::uint64_t GetInstanceID() const { return _instanceId; }

    // Shared with every Ref to this object; reads alive == false once destroyed.
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // True once Destroy has taken effect (the object is gone from its scene).
    bool IsDestroyed() const { return !_life->alive; }

protected:
    // Called by the scene when the object is really destroyed; Refs read empty after it.
    void MarkDestroyed() { _life->alive = false; }
    friend class Scene;
    friend class GameObject;

private:
    std::uint64_t _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
