#pragma once
// Collision layers of the stunt worlds, beside the car's (content/car/CarLayers.h).

namespace content::world {

inline constexpr int kGroundLayer = 10;  // the terrain: spawn points do not count it as occupying
inline constexpr int kPropLayer = 11;    // breakable props
inline constexpr int kDebrisLayer = 12;  // their broken pieces, which never push their own prop

// Sets the layer collision pairs of the world in the running physics world.
void ConfigureWorldLayers();

}  // namespace content::world
