#pragma once
// One per traffic path, on the object that holds the path. The vehicles placed under it
// drive from the start and their starting places become its spawn points; whenever one
// of its vehicles is removed it puts a replacement, from a random template, on a random
// spawn point the main camera cannot see, so traffic never pops into view.

#include <memory>
#include <vector>

#include "engine/core/BezierPathComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/TransformCopy.h"

namespace Tarnwick::AutomaticVehicle {

class PathVehicleSpawner : public engine::Behaviour {
public:
    static constexpr float RequestDelaySeconds = 0.1f;  // from a removal to the first attempt
    static constexpr float RetrySeconds = 3.0f;         // between attempts while every point is in view
    static constexpr float ProbeHeight = 1.0f;          // metres: where a spawn point is looked for
    // Half the box that must be free of vehicles around a spawn point, metres.
    static constexpr glm::vec3 ClearanceHalfExtents{5.0f, 0.2f, 5.0f};

    std::vector<engine::Template> Cars;                     // vehicle templates to choose from
    std::vector<std::shared_ptr<TransformCopy>> spawnPoints;  // world poses of the vehicles placed under it
    engine::Ref<engine::BezierPathComponent> pathSource;    // the path on this object, handed to new vehicles

    // Requests one replacement vehicle.
    void SpawnCar();
    engine::Routine DoSpawnCar(float delay);

    // A random spawn point out of the main camera's view, or nullptr.
    std::shared_ptr<TransformCopy> GetRandomHiddenSpawnPoint();
    // A random spawn point, or nullptr when there are none.
    std::shared_ptr<TransformCopy> GetRandomSpawnPoint() const;
    // A random template, or an empty one when there are none.
    engine::Template GetRandomCar() const;

    void Start() override;
};

}  // namespace Tarnwick::AutomaticVehicle
