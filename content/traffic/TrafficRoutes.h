#pragma once
// Lays the traffic of a world: under the world's child "TrafficRoutes", every route
// named "CarRoute<n>" (on the roads) or "BoatRoute<n>" (on the water) lists the places
// its closed loop passes through as children "P0", "P1", ... (world positions). Each
// route gets a smooth closed path through them, a spawner with the matching vehicle
// templates, and vehicles spread along the loop whose starting places become the
// spawner's spawn points.

#include <vector>

namespace engine {
class GameObject;
}

namespace Tarnwick::AutomaticVehicle {
class PathVehicleSpawner;
}

namespace content::traffic {

inline constexpr const char* kRoutesName = "TrafficRoutes";
inline constexpr const char* kCarRoutePrefix = "CarRoute";
inline constexpr const char* kBoatRoutePrefix = "BoatRoute";
inline constexpr int kMinRoutePoints = 3;        // fewer make no loop
inline constexpr float kMetresPerVehicle = 80.0f;  // of loop, for each vehicle placed on it
inline constexpr int kMaxVehiclesPerRoute = 4;

// The spawners made, one per usable route. A world without routes gets none; a route
// that cannot be used is reported to the crash-report log and skipped; a route that
// already has its traffic is left as it is.
std::vector<Tarnwick::AutomaticVehicle::PathVehicleSpawner*> BuildTraffic(engine::GameObject* worldRoot);

}  // namespace content::traffic
