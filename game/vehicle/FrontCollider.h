#pragma once
// A trigger volume at the front of the player's car. When the car is almost stopped
// with its nose against fixed scenery, it asks the controller to back up for a second.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarnwick::Vehicle {

class VehicleController;

class FrontCollider : public engine::Behaviour {
public:
    engine::Ref<VehicleController> vehicleController;  // the player's controller
    engine::Ref<engine::GameObject> player;            // the object that carries it

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Check(engine::Collider& other);
};

}  // namespace Tarnwick::Vehicle
