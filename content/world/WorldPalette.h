#pragma once
// The colours of the stunt worlds' pieces: one bright toy-like style, a distinct colour
// per kind of piece so a player reads the course at a glance.

#include <memory>

#include "engine/math/Types.h"

namespace engine {
class Material;
}

namespace content::world::palette {

inline constexpr engine::Color kRamp{0.95f, 0.62f, 0.12f, 1.0f};       // jump ramps: orange
inline constexpr engine::Color kStripeA{0.9f, 0.12f, 0.1f, 1.0f};      // stunt ramp stripes
inline constexpr engine::Color kStripeB{0.96f, 0.96f, 0.94f, 1.0f};
inline constexpr engine::Color kStripeC{0.1f, 0.35f, 0.85f, 1.0f};
inline constexpr engine::Color kUnderRamp{0.2f, 0.7f, 0.75f, 1.0f};    // the ramp to pass under: teal
inline constexpr engine::Color kPillar{0.55f, 0.55f, 0.58f, 1.0f};     // concrete
inline constexpr engine::Color kBridge{0.62f, 0.42f, 0.24f, 1.0f};     // wooden deck
inline constexpr engine::Color kAbutment{0.7f, 0.66f, 0.6f, 1.0f};
inline constexpr engine::Color kLoop{0.82f, 0.84f, 0.9f, 1.0f};        // steel
inline constexpr engine::Color kSpawnPad{0.95f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Color kCrate{0.72f, 0.5f, 0.25f, 1.0f};
inline constexpr engine::Color kCratePiece{0.55f, 0.36f, 0.16f, 1.0f};
inline constexpr engine::Color kBarrel{0.78f, 0.16f, 0.14f, 1.0f};
inline constexpr engine::Color kBarrelPiece{0.35f, 0.35f, 0.38f, 1.0f};
inline constexpr engine::Color kToiletRoll{0.98f, 0.98f, 0.96f, 1.0f};
inline constexpr engine::Color kGatePost{0.5f, 0.3f, 0.7f, 1.0f};
inline constexpr engine::Color kWater{0.15f, 0.45f, 0.8f, 0.6f};
inline constexpr engine::Color kRoad{0.22f, 0.22f, 0.25f, 1.0f};
inline constexpr engine::Color kSand{0.86f, 0.78f, 0.55f, 1.0f};
inline constexpr engine::Color kRepair{0.2f, 0.8f, 0.3f, 1.0f};
inline constexpr engine::Color kBoost{0.2f, 0.6f, 1.0f, 1.0f};

// A lit "Standard" material of that colour.
std::shared_ptr<engine::Material> Solid(const engine::Color& color);
// A see-through material ("Transparent") of that colour and alpha.
std::shared_ptr<engine::Material> Glass(const engine::Color& color);

}  // namespace content::world::palette
