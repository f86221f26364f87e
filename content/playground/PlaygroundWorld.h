#pragma once
// The playground's ground and what stands on it: the physics test world's flat ground,
// two jump ramps, walls and pillars (all static), and crates (dynamic boxes) stacked to
// be knocked over, each drawn with a mesh matching its collider.

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace playground {

struct PlaygroundPalette;

struct PlaygroundWorld {
    static constexpr float kGroundSize = 400.0f;      // metres along X and Z
    static constexpr float kCrateSize = 1.0f;         // metres, edge of a crate
    static constexpr float kCrateMass = 40.0f;        // kg
    static constexpr glm::vec3 kRampStart{0.0f, 0.0f, 35.0f};  // foot of the main ramp, metres
    static constexpr float kRampLength = 12.0f;       // metres along +Z
    static constexpr float kRampHeight = 2.4f;        // metres at the lip
    static constexpr glm::vec3 kCrateStackBase{-14.0f, 0.0f, 50.0f};  // middle of the stack's bottom row

    engine::GameObject* ground = nullptr;
    engine::GameObject* ramp = nullptr;                 // the main ramp, straight ahead of the start
    std::vector<engine::GameObject*> scenery;           // every static piece, ground first
    std::vector<engine::GameObject*> crates;

    // Builds everything into the running scene.
    static PlaygroundWorld Build(const PlaygroundPalette& palette);
};

}  // namespace playground
