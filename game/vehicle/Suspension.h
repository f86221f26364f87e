#pragma once
// Places a wheel's visible model at the pose of its physics wheel: on the suspension,
// turned by the steering and rolled by the spin, after each physics step (at most 60
// times a real second). Sits
// on the wheel object beside its WheelCollider; a wheel torn off the car keeps its
// model's last pose and leaves it to the physics.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class WheelCollider;
}

namespace Tarnwick::Vehicle {

class Suspension : public engine::Behaviour {
public:
    bool SteerAngleEnabled = true;               // the model steers and spins with the wheel
    engine::Ref<engine::GameObject> WheelModel;  // the visible wheel
    glm::vec3 LocalRotationOffset{0.0f};         // degrees (Euler), turning the model's mesh onto the axle

    // Moves the model now, whatever the time since the last move.
    void Follow();

    void Start() override;

private:
    // Each physics step, after the simulation, so the model shows the step's outcome.
    engine::Routine FollowEachStep();
    void Step();

    float _lastUpdate = 0.0f;  // real seconds of the last move
    engine::Ref<engine::WheelCollider> _wheelCollider;
};

}  // namespace Tarnwick::Vehicle
