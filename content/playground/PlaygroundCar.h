#pragma once
// The car of the playground: the physics test world's plain four-wheeled car, with a
// PlaygroundDriver and its EngineSound, a painted body matching its box collider, a
// dark cabin on top (so the heading reads from high above) and a tyre-and-hub model
// on every wheel that the game's Suspension keeps on the wheel's pose.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace Tarnwick::Vehicle {
class Suspension;
}

namespace playground {

class PlaygroundDriver;
struct PlaygroundPalette;

struct PlaygroundCar {
    engine::GameObject* car = nullptr;
    PlaygroundDriver* driver = nullptr;
    // The wheels' model followers: front left, front right, rear left, rear right.
    std::array<Tarnwick::Vehicle::Suspension*, 4> wheelModels{};

    // Places a fresh car resting on flat ground whose top is at `groundPosition.y`.
    static PlaygroundCar Build(const PlaygroundPalette& palette, const glm::vec3& groundPosition,
                               const glm::quat& rotation);
};

}  // namespace playground
