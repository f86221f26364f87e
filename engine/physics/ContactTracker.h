#pragma once
// Engine internal: turns the contacts Bullet holds after a step into trigger and
// collision callbacks. A pair of colliders touches while any contact point between
// them is closer than a few millimetres. Compared with the previous step: a new pair
// gives Enter (OnTriggerEnter, or OnCollisionEnter for two solid colliders), a lasting
// trigger pair gives OnTriggerStay, a trigger pair that separated gives OnTriggerExit.
// A pair whose collider was disabled, deactivated or destroyed is dropped without an
// exit. Each side's callback goes to the behaviours on its collider's object and on
// its body's object, each behaviour once, in a fixed order.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct WorldState;

class ContactTracker {
public:
    // Reads the contacts of the step just simulated and queues the callbacks.
    void Update(WorldState& world);
    // Sends the queued callbacks (they may change the world; nothing is iterated live).
    void Deliver();
    void Clear();

    struct Pair {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        Ref<Collider> a, b;
        bool trigger = false;
        // For a new solid pair: the contact as seen from a (normals toward a).
        std::vector<ContactPoint> contacts;
        glm::vec3 velocityA{0.0f}, velocityB{0.0f};
        glm::vec3 impulseOnA{0.0f};
    };
    // One touching contact point of the step, before pairs are formed.
    struct Touch {
        std::uint64_t idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        const void* manifold = nullptr;  // the Bullet manifold and point index it came from
        int point = 0;
        bool swapped = false;  // a is the manifold's second body
    };

private:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Pair pair;
    };
    void Send(const Event& event);

    std::vector<Pair> _previous;  // sorted by (idA, idB)
    std::vector<Pair> _current;
    std::vector<Touch> _touches;  // reused from step to step
    std::vector<Event> _events;
};

}  // namespace engine::physics_detail
