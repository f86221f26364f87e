#pragma once
// On a prop with a rigid body: a prop flung faster than MaxSpeed bursts at once (0.1 s
// later), scoring as usual, even if the car never touched it directly. Once the car has
// broken it, its flying pieces (its active children with bodies) count as the prop.

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Tarnwick::Terrain {

class TerrainPropSpeedKill : public engine::Behaviour {
public:
    float MaxSpeed = 20.0f;  // metres per second

    bool sentMessage() const { return _sentMessage; }
    // The speed of the prop's body or of its fastest active piece, metres per second.
    float Speed() const;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _sentMessage = false;
    bool _lockWasTaken = false;
    // One lock for all instances, held only around the kill; every call comes from the
    // main thread, so it never waits.
    static inline std::mutex obj;
};

}  // namespace Tarnwick::Terrain
