#pragma once
// A small world for the traffic's tests and pictures: flat ground, a pond, and a
// "TrafficRoutes" tree shaped like the game worlds' own: one road loop "CarRoute0"
// round the middle and one boat loop "BoatRoute0" on the pond.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace content::traffic {

struct TrafficTestWorld {
    static constexpr glm::vec3 RoadCentre{0.0f, 0.0f, 0.0f};
    static constexpr float RoadHalfX = 30.0f;  // metres: the loop's half width along X
    static constexpr float RoadHalfZ = 20.0f;  // and along Z
    static constexpr glm::vec3 PondCentre{80.0f, 0.0f, 0.0f};
    static constexpr float PondRadius = 25.0f;   // metres, the water drawn
    static constexpr float BoatLoopRadius = 15.0f;
};

// Builds the world into the running scene and returns its root; the routes are plain
// objects until BuildTraffic lays traffic on them.
engine::GameObject* BuildTrafficTestWorld();

}  // namespace content::traffic
