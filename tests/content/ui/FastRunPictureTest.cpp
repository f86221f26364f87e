// A golden picture of the framing at speed: the car at 160 km/h in the harbour, driving
// toward the bottom of the screen, drawn by OpenGL offscreen at 1280 x 720 with the HUD
// and the call-out bands. The camera keeps it clear of the HUD with more of the road
// ahead of it (below) in sight than behind it.
// STUNTCAR_UPDATE_GOLDEN=1 writes the reference instead (scripts/update-golden).

#include <gtest/gtest.h>

#include <string>

#include "InterfacePicture.h"
#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/tricks/TrickObjects.h"
#include "content/ui/InterfacePanels.h"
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
#include "engine/ui/UISystem.h"
#include "game/camera/ScreenSafeArea.h"
#include "game/core/messages/GamestartMessage.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FastRunPicture, TowardTheBottomOfTheScreenTheCarStaysClearOfTheHudWithTheRoadAheadInSight) {
    testsupport::TempFolder folder("stuntcar-fast-run");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f});
    engine::RenderOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.highDpi = false;
    options.window.width = 1280;
    options.window.height = 720;
    options.keepLastFrame = true;
    std::string error;
    engine::RenderSystem* render = engine::RenderSystem::Install(runtime, options, error);
    ASSERT_NE(render, nullptr) << error;
    engine::PhysicsWorld::Install(runtime);
    engine::InputSystem::Install(runtime, engine::InputBackendKind::Null);
    engine::ui::UISystem::Install(runtime).SetScreenSize({1280.0f, 720.0f});

    auto layout = content::world::LoadWorldLayout(std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/harbour.json", error);
    ASSERT_TRUE(layout) << error;
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
    engine::GameObject* cameraObject = content::camera::BuildGameCamera();
    manager->CurrentGameWorld = content::world::InstantiateWorld(*layout);
    engine::Instantiate(content::ui::HudTemplate());
    content::tricks::BuildStuntTextCanvas();
    runtime.Frame();

    // Down the screen: against the view's heading on the ground.
    glm::vec3 down = -cameraObject->transform()->forward();
    down.y = 0.0f;
    down = glm::normalize(down);
    const glm::vec3 start(-20.0f, 0.6f, 90.0f);  // open grass, no piece on the way
    manager->InstantiatePlayer(start, glm::quatLookAt(-down, glm::vec3(0.0f, 1.0f, 0.0f)));
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    runtime.RunFrames(20);
    manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));  // the HUD comes in
    manager->SetGameState(GameManager::GameStates::Running);
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Held at 160 km/h (a boosted car's pace) for a second and a half, the speed trend
    // rising so the view has zoomed out.
    for (int frame = 0; frame < 90; ++frame) {
        const glm::vec3 v = body->velocity();
        body->SetVelocity(down * (160.0f / 3.6f) * std::min(1.0f, 0.5f + frame / 60.0f) + glm::vec3(0.0f, v.y, 0.0f));
        runtime.Frame();
    }
    const glm::vec3 p = engine::Camera::main()->WorldToViewportPoint(car->transform()->position());
    const ViewportArea safe = ScreenSafeArea::Now();
    EXPECT_TRUE(safe.Contains(glm::vec2(p))) << p.x << ", " << p.y;
    EXPECT_GT(p.y, 0.5f) << "more of the screen below the car, where it is going, than above it";
    uitest::ExpectPicture("camera_fast_run_down", render->lastFrame());
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
