#pragma once
// The player's car's shapes, built in code: a lower body with a sloped nose, lights
// and a cabin with glass, and each breakable part (bumpers, hood, roof, spoiler, doors,
// fenders, antenna) as its own shaped mesh, so that together they read as a stunt
// car from the high game camera and each torn-off part is recognisable. Every mesh is
// centred on its part's object and fits the part's collider box; submesh i is drawn
// with colours[i].

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Types.h"

namespace engine {
class Mesh;
}

namespace content::car {

struct CarModel {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Color> colors;  // one per submesh
};

// The shape of a breakable part by its name (kPartNames) and collider size; an
// unknown name gets a bevelled box of `paint`.
CarModel PartModel(const std::string& name, const glm::vec3& size, const engine::Color& paint);

CarModel ChassisModel(const glm::vec3& size, const engine::Color& paint);
CarModel CabinModel(const glm::vec3& size, const engine::Color& paint);
CarModel AntennaModel(float length);
// A tyre with a spoked rim, its axle along X.
CarModel WheelModel(float radius, float width);

}  // namespace content::car
