#pragma once
// Collision layers of the player's car. The car's body, wheels and breakable parts share
// one layer that ignores itself, so parts resting against the body (and each other)
// never push it or break their joints; the front trigger sits on a layer of its own that
// ignores the car, so only the world can ask the car to back up.

namespace content::car {

inline constexpr int kCarLayer = 8;         // body, parts, wheels, antenna
inline constexpr int kCarTriggerLayer = 9;  // the front bumper's trigger volume

// Sets the layer collision pairs above in the running physics world.
void ConfigureCarLayers();

}  // namespace content::car
