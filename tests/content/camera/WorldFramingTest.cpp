// The game camera in the game's own worlds: driving at a ramp at full throttle, the car
// and the ramp's lip are both in the picture, clear of the HUD along its top, a second
// and more before the car reaches the lip, for every ramp of both worlds, on a desktop
// window and on phone-shaped ones.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/world/GameWorlds.h"
#include "content/world/WorldLayout.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/GameManager.h"
#include "game/core/messages/GamestartMessage.h"
#include "tests/support/TempFolder.h"

namespace {

using content::world::PieceKind;
using content::world::PieceLayout;

// One run at one ramp in one window size. The world and ramp names are looked up in the layout
// file, so renaming a piece there means changing it here too.
struct Approach {
    const char* world;  // layout file
    const char* ramp;   // piece name
    float runUp;        // metres of straight ground before the ramp's foot
    int width, height;  // pixels
};

// The point `metres` away from `from` along a yaw, at the same height. Yaw 0 is +Z and yaw 90 is
// +X: 10 m at yaw 90 adds (10, 0, 0). A negative distance goes backwards, which is how the
// run-up's start is found from the ramp's foot.
glm::vec3 Ahead(const glm::vec3& from, float yawDegrees, float metres) {
    const float a = glm::radians(yawDegrees);
    return from + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * metres;
}

class GameCameraInTheWorlds : public ::testing::TestWithParam<Approach> {};

// Loads a world, sets the car down runUp metres before the ramp and drives straight at it. The
// picture is judged once, on the first frame near enough to the lip, with the zoom the camera has
// at that moment.
TEST_P(GameCameraInTheWorlds, CarAndTheRampLipAreInViewASecondAhead) {
    const Approach approach = GetParam();
    testsupport::TempFolder folder("stuntcar-world-framing");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    engine::RenderOptions options;
    options.window.width = approach.width;
    options.window.height = approach.height;
    std::string error;
    ASSERT_NE(engine::RenderSystem::Install(runtime, options, error), nullptr) << error;
    engine::PhysicsWorld::Install(runtime);
    engine::InputSystem& input = engine::InputSystem::Install(runtime);

    auto layout = content::world::LoadWorldLayout(std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/" + approach.world, error);
    ASSERT_TRUE(layout) << error;
    const PieceLayout* ramp = nullptr;
    // The pointer leads into layout->pieces, so the layout has to stay alive and unchanged while
    // it is used. Should two pieces share the name, the last one wins.
    for (const PieceLayout& piece : layout->pieces) {
        if (piece.name == approach.ramp) ramp = &piece;
    }
    ASSERT_NE(ramp, nullptr) << approach.ramp;
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
    content::camera::BuildGameCamera();
    content::world::InstantiateWorld(*layout);
    runtime.Frame();

    // Straight at the ramp's foot from clear ground, as a player lines up for a jump.
    manager->InstantiatePlayer(Ahead(ramp->position, ramp->yaw, -approach.runUp) + glm::vec3(0.0f, 0.5f, 0.0f),
                               engine::Rotation::Euler(0.0f, ramp->yaw, 0.0f));
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    engine::Camera* camera = engine::GameObject::Find("/Camera")->GetComponent<engine::Camera>();
    auto* follow = camera->gameObject()->GetComponent<IsometricCameraFollow>();
    // Half a second for the car, set down half a metre above the foot's height, to drop and
    // settle.
    runtime.RunFrames(25);
    manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);

    // The piece's position serves as the foot: the lip is the ramp's length further along its yaw
    // and the ramp's height up.
    const glm::vec3 lip = Ahead(ramp->position, ramp->yaw, ramp->size.z) + glm::vec3(0.0f, ramp->size.y, 0.0f);
    auto* body = car->GetComponent<engine::Rigidbody>();
    bool checked = false;
    for (int frame = 0; frame < 400 && !checked; ++frame) {
        input.InjectAxis("Vertical", 1.0f);
        runtime.Frame();
        const float metresPerSecond = glm::length(body->velocity());
        glm::vec3 toLip = lip - car->transform()->position();
        // Distance along the ground only, so the lip's height doesn't count towards it.
        toLip.y = 0.0f;
        // Waits until the lip is 20 m or 1.2 s of driving away, whichever is further. The two meet
        // at 16.7 m/s, about 60 km/h; at 72 km/h, or 20 m/s, the check comes at 24 m. A faster car
        // is thus judged earlier, with the same time left to react.
        if (glm::length(toLip) > std::max(20.0f, metresPerSecond * 1.2f)) continue;
        checked = true;
        EXPECT_GT(metresPerSecond * 3.6f, 50.0f) << "at speed";
        for (const auto& [what, point] : {std::pair{"car", car->transform()->position()}, std::pair{"lip", lip}}) {
            // Viewport coordinates, with y growing upwards: the 0.82 limit below keeps the top 18
            // % free, about 130 pixels of a 720-pixel window.
            const glm::vec3 p = camera->WorldToViewportPoint(point);
            // Below the band along the top where the HUD's score and speed blocks stand.
            EXPECT_TRUE(p.x > 0.05f && p.x < 0.95f && p.y > 0.05f && p.y < 0.82f)
                << "the " << what << " is out of the picture at " << p.x << ", " << p.y << " (view "
                << camera->orthographicSize() << " m, " << metresPerSecond * 3.6f << " km/h)";
        }
        // The car is still the picture's subject: it spans over 80 pixels.
        const float pixelsPerMetre = static_cast<float>(approach.height) / (2.0f * camera->orthographicSize());
        // Uses the zoom of this frame, not the widest one. At 720 pixels of height the view size
        // has to stay below 18, at 1080 below 27.
        EXPECT_GT(4.0f * pixelsPerMetre, 80.0f);
        // The small allowance is for rounding at the zoom's upper limit.
        EXPECT_LE(camera->orthographicSize(), follow->MaxDistance + 0.01f);
    }
    // The checks in the loop run only once the car gets near, so a car stuck on the way would go
    // unnoticed without this.
    EXPECT_TRUE(checked) << "the car never came near the lip";
    engine::Application::SetPersistentDataPath({});
}

// Pairs every ramp with every window: five ramps and three sizes give 15 cases. The zero sizes in
// the ramp list are only fillers, replaced by w and h when a case is added.
std::vector<Approach> Approaches() {
    std::vector<Approach> all;
    const std::vector<Approach> ramps{{"harbour.json", "JumpRamp", 40.0f, 0, 0}, {"harbour.json", "StuntRamp", 45.0f, 0, 0},
                                      {"canyon.json", "StuntRamp", 45.0f, 0, 0}, {"canyon.json", "JumpRamp", 30.0f, 0, 0},
                                      {"canyon.json", "SideRamp", 45.0f, 0, 0}};
    for (const Approach& ramp : ramps) {
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1560, 720}}) {
            all.push_back({ramp.world, ramp.ramp, ramp.runUp, w, h});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Ramps, GameCameraInTheWorlds, ::testing::ValuesIn(Approaches()),
                         [](const ::testing::TestParamInfo<Approach>& info) {
                             // The test's name is put together from world, ramp and size, as in
                             // harbourJumpRamp1280x720. The file's ending is cut off because
                             // GoogleTest allows no dot in a name, and the world has to stay in it
                             // because both worlds have a JumpRamp and a StuntRamp.
                             const std::string world = info.param.world;
                             return world.substr(0, world.find('.')) + info.param.ramp + std::to_string(info.param.width) +
                                    "x" + std::to_string(info.param.height);
                         });

}  // namespace
