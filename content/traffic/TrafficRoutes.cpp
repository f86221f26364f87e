/*
 * Turns the named route objects of a world into driving traffic. BuildTraffic picks the routes by
 * prefix and passes each to BuildRoute, which reads the numbered places, fits a closed path
 * through them, adds a spawner and sets vehicles along the loop. The path and the spawner are
 * components of the route object itself, and the spawner doubles as the mark that the route is
 * done, so a repeated call neither adds to it nor returns it.
 */
#include "content/traffic/TrafficRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "content/traffic/TrafficVehicles.h"
#include "engine/core/BezierPathComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/services/CrashReport.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/traffic/PathVehicleSpawner.h"

namespace content::traffic {

namespace {

using engine::services::CrashReport;
using Tarnwick::AutomaticVehicle::AutomaticVehicle;
using Tarnwick::AutomaticVehicle::PathVehicleSpawner;

constexpr float kGroundSearchUp = 3.0f;     // metres above a route point where the ground is looked for
constexpr float kGroundSearchDown = 10.0f;  // metres of ray below that

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The index n of a child named "P<n>", or -1.
int PointIndex(const std::string& name) {
    // Everything after the P must be a number that fits an int: "P12" gives 12, while "P", "P1a"
    // and "Pond" give -1. "P-3" parses as -3, which RoutePoints drops as well.
    if (name.size() < 2 || name[0] != 'P') return -1;
    int index = -1;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    return (error == std::errc() && end == name.data() + name.size()) ? index : -1;
}

// The route's places in the order of their numbers.
std::vector<glm::vec3> RoutePoints(engine::Transform& route) {
    std::vector<std::pair<int, glm::vec3>> numbered;
    for (engine::Transform* child : route.children()) {
        const int index = PointIndex(child->gameObject()->name());
        if (index >= 0) numbered.emplace_back(index, child->position());
    }
    // Sorting by number puts P10 after P9 whatever the order of the children. Gaps in the
    // numbering do no harm, and places with equal numbers keep their child order.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<glm::vec3> points;
    for (const auto& [index, position] : numbered) points.push_back(position);
    return points;
}

// Cars stand on the road: each place is dropped onto the ground under it (if any).
void DropOntoGround(std::vector<glm::vec3>& points) {
    // Colliders placed or moved just before must reach the physics scene first, or the rays would
    // miss them.
    engine::Physics::SyncTransforms();
    for (glm::vec3& p : points) {
        engine::RaycastHit hit;
        // Starting 3 m up finds ground that lies somewhat above the place; the 13 m ray then
        // reaches 10 m below it. A place with no hit keeps its own height.
        if (engine::Physics::Raycast(p + glm::vec3(0.0f, kGroundSearchUp, 0.0f), {0.0f, -1.0f, 0.0f}, hit,
                                     kGroundSearchUp + kGroundSearchDown, engine::Physics::DefaultRaycastLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
            p.y = hit.point.y;
        }
    }
}

PathVehicleSpawner* BuildRoute(engine::Transform& route, bool boats) {
    const std::string& name = route.gameObject()->name();
    if (route.gameObject()->GetComponent<PathVehicleSpawner>()) return nullptr;  // laid already
    std::vector<glm::vec3> points = RoutePoints(route);
    if (static_cast<int>(points.size()) < kMinRoutePoints) {
        CrashReport::Log("traffic: route '" + name + "' has " + std::to_string(points.size()) +
                         " points, a loop needs at least " + std::to_string(kMinRoutePoints));
        return nullptr;
    }
    // Boat places keep their given height, since a boat's origin is at its waterline and not on
    // the ground.
    if (!boats) DropOntoGround(points);
    engine::GameObject* holder = route.gameObject();
    auto* path = holder->AddComponent<engine::BezierPathComponent>(engine::BezierPath::ThroughPoints(points, true));
    // Places that all coincide pass the count check but leave no loop to spread vehicles along.
    if (path->path.length() <= 0.0f) {
        CrashReport::Log("traffic: route '" + name + "' has no length");
        return nullptr;
    }
    // Added only after both checks have passed, so a rejected route is not marked as laid.
    auto* spawner = holder->AddComponent<PathVehicleSpawner>();
    spawner->Cars = boats ? std::vector<engine::Template>{TrafficBoatTemplate()} : TrafficCarTemplates();

    const float length = path->path.length();
    // One vehicle for each 80 m, rounded: 157 m gives 2, 30 m rounds to 0 and is raised to 1, and
    // 500 m gives 6 and is cut to 4.
    const int count = std::clamp(static_cast<int>(std::lround(length / kMetresPerVehicle)), 1, kMaxVehiclesPerRoute);
    for (int i = 0; i < count; ++i) {
        // Divided by count and not count - 1, because the loop is closed and the last vehicle
        // would otherwise stand on the first. Two vehicles on 160 m start at 0 and 80 m.
        const float distance = length * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 position = path->path.PointAtDistance(distance);
        // Only the heading is kept, so a vehicle starts upright even where the path slopes.
        const float heading = engine::Rotation::EulerAngles(path->path.RotationAtDistance(distance)).y;
        // Takes the templates in turn, so neighbouring cars differ in paint; the single boat
        // template simply repeats.
        const engine::Template& vehicleTemplate = spawner->Cars[static_cast<std::size_t>(i) % spawner->Cars.size()];
        engine::GameObject* vehicle =
            engine::Instantiate(vehicleTemplate, position, engine::Rotation::Euler(0.0f, heading, 0.0f), &route);
        // The templates know nothing of routes, so each new vehicle is given its path here.
        if (auto* driver = vehicle ? vehicle->GetComponentInChildren<AutomaticVehicle>() : nullptr) {
            driver->pathSource = path;
        }
    }
    return spawner;
}

}  // namespace

std::vector<PathVehicleSpawner*> BuildTraffic(engine::GameObject* worldRoot) {
    std::vector<PathVehicleSpawner*> spawners;
    if (!worldRoot) {
        CrashReport::Log("traffic: no world to lay traffic in");
        return spawners;
    }
    engine::Transform* routes = worldRoot->transform()->Find(kRoutesName);
    if (!routes) return spawners;  // a world without traffic
    for (engine::Transform* route : routes->children()) {
        const std::string& name = route->gameObject()->name();
        const bool cars = StartsWith(name, kCarRoutePrefix), boats = StartsWith(name, kBoatRoutePrefix);
        if (!cars && !boats) {
            CrashReport::Log("traffic: '" + name + "' under " + kRoutesName + " is neither a car nor a boat route");
            continue;
        }
        // Null means the route was unusable or already laid, so the returned list holds new
        // spawners only.
        if (PathVehicleSpawner* spawner = BuildRoute(*route, boats)) spawners.push_back(spawner);
    }
    return spawners;
}

}  // namespace content::traffic
