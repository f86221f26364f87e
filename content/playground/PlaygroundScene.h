#pragma once
// "Playground": a scene to drive the physics test world's car around in the window while
// the game's own scene is being put together. The test world's ground, ramps, walls,
// pillars and crates made visible, a sun with shadows and ambient light under a sky-blue
// clear colour, the car driven with the keys or a controller (with an engine note), a
// high camera following it (and hearing it), and the speed and the keys' help on screen.

#include "content/playground/PlaygroundCar.h"
#include "content/playground/PlaygroundHud.h"
#include "content/playground/PlaygroundWorld.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace playground {

class FollowCamera;

inline constexpr const char* kPlaygroundSceneName = "Playground";

struct PlaygroundScene {
    PlaygroundWorld world;
    PlaygroundCar car;
    PlaygroundHud hud;
    engine::Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    engine::Light* sun = nullptr;

    // Builds the whole scene into the running scene (and sets the scene-wide lighting).
    static PlaygroundScene Build();
};

// Registers "Playground" with the scene manager. Scenes take build indices in the order
// they are registered, so call it after the game's own scenes (it is then index 1).
void RegisterPlaygroundScene();

}  // namespace playground
