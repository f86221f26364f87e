/*
 * Assembles a small world under one root: a sun, a ground box, drawn grass, road and pond, and the
 * route tree that BuildTraffic reads. The road strips and the car route's places come from the
 * same LoopPoint calls, so the drawn road follows the route when its measurements change. Grass,
 * road and pond have no colliders, which leaves the ground box as the surface that physics meets.
 * No vehicle exists until BuildTraffic is given the returned root.
 */
#include "content/traffic/TrafficTestWorld.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/testworld/TestScenery.h"
#include "content/traffic/TrafficRoutes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content::traffic {

namespace {

using engine::GameObject;

constexpr int kRoadPoints = 12;
constexpr int kBoatPoints = 8;
constexpr float kRoadWidth = 7.0f;  // metres

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& position) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    // A world position, set after parenting; set before, it would be taken as local and the
    // parent's own transform would be added to it.
    child->transform()->SetPosition(position);
    return child;
}

void Draw(GameObject* object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color) {
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>(engine::Material::Solid(color));
}

// Place i of `count` round an ellipse, counter-clockwise seen from above, starting on +X.
glm::vec3 LoopPoint(const glm::vec3& centre, float halfX, float halfZ, int i, int count) {
    // With 12 places and half widths 30 and 20, place 0 is at (30, 0, 0) and place 3, a quarter
    // turn on, at (0, 0, 20) from the centre.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    return centre + glm::vec3(halfX * std::cos(angle), 0.0f, halfZ * std::sin(angle));
}

// "P3", "CarRoute0": appended rather than prefixed, which g++ 12 misreads as overlapping copies.
std::string Numbered(const char* prefix, int number) {
    std::string name(prefix);
    name.append(std::to_string(number));
    return name;
}

void AddLoop(GameObject* route, const glm::vec3& centre, float halfX, float halfZ, int count) {
    // The first place is not repeated at the end, because BuildRoute closes the path itself.
    for (int i = 0; i < count; ++i) Child(route, Numbered("P", i), LoopPoint(centre, halfX, halfZ, i, count));
}

}  // namespace

GameObject* BuildTrafficTestWorld() {
    using W = TrafficTestWorld;
    GameObject* root = GameObject::Create("TrafficTestWorld");
    GameObject* sun = Child(root, "Sun", glm::vec3(0.0f));
    sun->transform()->SetRotation(engine::Rotation::Euler(50.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    GameObject* ground = testworld::BuildFlatGround(0.0f, {400.0f, 400.0f});
    // The ground was built at the top of the scene, so its world position is kept here and its top
    // face stays at y = 0.
    ground->transform()->SetParent(root->transform(), true);
    GameObject* grass = Child(root, "Grass", glm::vec3(0.0f));
    Draw(grass, engine::Primitives::Plane(400.0f, 400.0f), {0.36f, 0.55f, 0.30f, 1.0f});
    // The road: a flat strip along each stretch of the loop, drawn only.
    GameObject* road = Child(root, "Road", glm::vec3(0.0f));
    for (int i = 0; i < kRoadPoints; ++i) {
        const glm::vec3 a = LoopPoint(W::RoadCentre, W::RoadHalfX, W::RoadHalfZ, i, kRoadPoints);
        // For the last stretch i + 1 is 12, a full turn, which lands on place 0 and closes the
        // ring.
        const glm::vec3 b = LoopPoint(W::RoadCentre, W::RoadHalfX, W::RoadHalfZ, i + 1, kRoadPoints);
        // Centred between the two places and raised 1 cm, so that it does not flicker against the
        // grass at y = 0.
        GameObject* piece = Child(road, Numbered("Stretch", i), (a + b) * 0.5f + glm::vec3(0.0f, 0.01f, 0.0f));
        piece->transform()->SetRotation(engine::Rotation::LookRotation(b - a));
        // The extra half width, 3.5 m, pushes each end 1.75 m past its place, so neighbouring
        // strips overlap and cover the gap at the bend. The first stretch is 10.8 m long and is
        // drawn 14.3 m long.
        Draw(piece, engine::Primitives::Plane(kRoadWidth, glm::length(b - a) + kRoadWidth * 0.5f),
             {0.32f, 0.32f, 0.34f, 1.0f});
    }
    // Raised above the grass like the road. The 25 m radius leaves 10 m of water outside the
    // boats' 15 m loop.
    GameObject* pond = Child(root, "Pond", W::PondCentre + glm::vec3(0.0f, 0.01f, 0.0f));
    Draw(pond, engine::Primitives::Cylinder(W::PondRadius, 0.02f, 48), {0.18f, 0.42f, 0.70f, 1.0f});

    // These names are the constants BuildTraffic searches by, so the tree is found even if they
    // change.
    GameObject* routes = Child(root, kRoutesName, glm::vec3(0.0f));
    AddLoop(Child(routes, Numbered(kCarRoutePrefix, 0), glm::vec3(0.0f)), W::RoadCentre, W::RoadHalfX,
            W::RoadHalfZ, kRoadPoints);
    // Equal half widths make the boats' loop a circle.
    AddLoop(Child(routes, Numbered(kBoatRoutePrefix, 0), glm::vec3(0.0f)), W::PondCentre, W::BoatLoopRadius,
            W::BoatLoopRadius, kBoatPoints);
    return root;
}

}  // namespace content::traffic
