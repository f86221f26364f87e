#pragma once
// Lays fading tyre trails (Trail) behind a wheel of the player's car while the wheel
// slides or spins, with the same slip limits as the skid detector. Sits on a child of
// the wheel object; the trail follows `parent` (by default the emitter itself, which
// it keeps at the wheel's ground contact).

#include <list>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/Trail.h"

namespace engine {
class Material;
class WheelCollider;
}  // namespace engine

namespace Tarnwick::Vehicle {
class VehicleController;
}

namespace Tarnwick::Vehicle::Trails {

class TrailEmitter : public engine::Behaviour {
public:
    float Width = 0.1f;        // metres across a trail
    float DecayTime = 1.0f;    // seconds a trail segment lasts
    std::shared_ptr<engine::Material> material;
    float Roughness = 0.0f;    // metres of wobble of the trail's edges
    bool SofSourceEnd = true;  // the trail fades in at the wheel
    engine::Ref<engine::Transform> parent;  // what trails follow; the emitter when unset
    glm::vec3 offset{0.0f};    // metres from `parent`, world axes
    bool Trailing = false;     // a trail is being laid
    engine::Ref<engine::WheelCollider> Wheel;        // the wheel; found on this object or above when unset
    engine::Ref<VehicleController> vehicle;          // the car's controller

    // A newest trail exists and is still being laid.
    bool Active() const;
    // Ends an active trail and starts a new one.
    void NewTrail();
    // Finishes the newest trail when active.
    void EndTrail();

    int trailCount() const { return static_cast<int>(_trails.size()); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::list<std::unique_ptr<Trail>> _trails;
};

}  // namespace Tarnwick::Vehicle::Trails
