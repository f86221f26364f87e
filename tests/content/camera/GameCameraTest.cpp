// The game camera as the scene builds it, on the car's test track with the real car:
// the manager hands the new car to "/Camera", and at speed the car and the ramp ahead
// are both in the picture, on a desktop window and on a phone-shaped one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/camera/GameCamera.h"
#include "content/car/CarTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/CameraDeathLayer.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ColorShader.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/GamestartMessage.h"
#include "tests/support/TempFolder.h"

namespace {

using content::car::CarTestTrack;

// One window shape to run the framing test in. The values reach the test through GetParam.
struct Window {
    // Becomes the suffix of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int width, height;  // pixels
};

class GameCameraFraming : public ::testing::TestWithParam<Window> {};

// Drives the real car from RampStart at full throttle and judges the picture once, on the first
// frame with the ramp's top 20 m ahead or nearer. A RenderSystem is installed with the window's
// size, so the viewport checks depend on its width as well as its height.
TEST_P(GameCameraFraming, CarAndTheRampAheadAreInViewAtSpeed) {
    const Window window = GetParam();
    testsupport::TempFolder folder("stuntcar-camera-framing");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    engine::RenderOptions options;
    options.window.width = window.width;
    options.window.height = window.height;
    std::string error;
    ASSERT_NE(engine::RenderSystem::Install(runtime, options, error), nullptr) << error;
    engine::PhysicsWorld::Install(runtime);
    engine::InputSystem& input = engine::InputSystem::Install(runtime);

    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The template has to be in place before InstantiatePlayer is called below.
    manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
    content::camera::BuildGameCamera();
    content::car::BuildCarTestTrack();
    runtime.Frame();

    // glm::quat takes w first, so this is the identity rotation: the car keeps its own heading,
    // and the distance to the ramp can be measured along z alone.
    manager->InstantiatePlayer(CarTestTrack::RampStart, glm::quat(1, 0, 0, 0));
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    engine::GameObject* cameraObject = engine::GameObject::Find("/Camera");
    ASSERT_NE(cameraObject, nullptr);
    auto* follow = cameraObject->GetComponent<IsometricCameraFollow>();
    ASSERT_NE(follow, nullptr);
    // Nothing here sets the target by hand, so finding the car's own transform in it shows that
    // creating the player also told the camera.
    EXPECT_EQ(follow->target(), car->transform()) << "the manager's hand-over did not reach the game camera";
    auto* drain = cameraObject->GetComponent<Tarnwick::UI::ColorShader>();
    ASSERT_NE(drain, nullptr);
    EXPECT_FALSE(drain->enabled()) << "the colour drain waits for the death";
    engine::Camera* camera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::main(), camera);

    runtime.RunFrames(25);  // settle on the suspension
    manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    auto* body = car->GetComponent<engine::Rigidbody>();
    // The ramp's top edge, 8 m past its foot and 1.6 m up.
    const glm::vec3 rampTop = CarTestTrack::RampFoot + glm::vec3(0.0f, 1.6f, 8.0f);
    // Ends the loop after the first measured frame, and afterwards tells whether there was one.
    // Without the check on it below, a car that never moved would pass the test.
    bool checked = false;
    // At most 400 steps of 0.02 s, so the car has 8 s to get there.
    for (int frame = 0; frame < 400 && !checked; ++frame) {
        // The speed message the car sends drives the zoom; full throttle all the way.
        input.InjectAxis("Vertical", 1.0f);
        runtime.Frame();
        // Signed distance along z to the top edge. That edge lies 8 m past the foot, so at 20 m
        // the car is still about 12 m short of the ramp.
        const float ahead = rampTop.z - car->transform()->position().z;
        if (ahead > 20.0f) continue;
        checked = true;
        // Metres per second to km/h: the 50 asked for below is about 13.9 m/s, at which the
        // remaining 20 m take about 1.4 s.
        const float kmh = glm::length(body->velocity()) * 3.6f;
        EXPECT_GT(kmh, 50.0f) << "the car should be at speed here";
        EXPECT_GT(camera->orthographicSize(), follow->MinDistance + 2.0f) << "the view should have widened";
        const glm::vec3 carPoint = camera->WorldToViewportPoint(car->transform()->position());
        const glm::vec3 rampPoint = camera->WorldToViewportPoint(rampTop);
        // Viewport points run from 0 to 1 across the picture, so both have to keep 5 % off every
        // edge: 64 pixels at the sides and 36 at top and bottom in the 1280x720 window.
        for (const glm::vec3& p : {carPoint, rampPoint}) {
            EXPECT_GT(p.x, 0.05f);
            EXPECT_LT(p.x, 0.95f);
            EXPECT_GT(p.y, 0.05f);
            EXPECT_LT(p.y, 0.95f);
        }
        // Readable: the 4 m car spans well over 60 pixels even fully zoomed out.
        const float pixelsPerMetre = static_cast<float>(window.height) / (2.0f * follow->MaxDistance);
        // Taken at MaxDistance, the widest view, and not at the current zoom. With 720 pixels of
        // height it holds while MaxDistance is below 24, since 4 * 720 / (2 * 24) is exactly 60.
        EXPECT_GT(4.0f * pixelsPerMetre, 60.0f);
    }
    EXPECT_TRUE(checked) << "the car never came within 20 m of the ramp's top";
    // The path is set through a static call and would otherwise still name this test's temporary
    // folder when the next test starts.
    engine::Application::SetPersistentDataPath({});
}

// The death as the player sees it through the scene's camera objects: the real car's
// body dies on a remove-all request, the view drains and veils, and a second after the
// death the camera eases to the wreck and then circles it.
TEST(GameCameraDeath, DrainsVeilsThenCirclesTheWreck) {
    testsupport::TempFolder folder("stuntcar-camera-death");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    // No RenderSystem here, unlike in the framing test: the checks read component state and the
    // camera's projection, not a drawn frame.
    engine::PhysicsWorld::Install(runtime);
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
    engine::GameObject* cameraObject = content::camera::BuildGameCamera();
    content::car::BuildCarTestTrack();
    runtime.Frame();
    manager->InstantiatePlayer(CarTestTrack::StraightStart, glm::quat(1, 0, 0, 0));
    runtime.RunFrames(25);
    manager->SetGameState(GameManager::GameStates::Running);
    // Two seconds of throttle, so that the car is moving when it dies.
    for (int frame = 0; frame < 100; ++frame) {
        input.InjectAxis("Vertical", 1.0f);
        runtime.Frame();
    }
    input.InjectAxis("Vertical", 0.0f);

    auto* drain = cameraObject->GetComponent<Tarnwick::UI::ColorShader>();
    auto* chase = cameraObject->GetComponent<Tarnwick::Utils::CameraFollow>();
    auto* layer = engine::GameObject::Find(content::camera::kDeathLayerName)->GetComponent<CameraDeathLayer>();
    ASSERT_TRUE(drain && chase && layer && layer->DeathPanel);
    // Checked before the death, so that the active panel found afterwards is known to come from
    // it.
    EXPECT_FALSE(layer->DeathPanel->activeSelf());

    // No frame runs between this and the next three checks: the state change, the drain and the
    // panel all have to happen inside Publish.
    manager->Messenger().Publish(Tarnwick::Messages::BodyPartMessageRemove(manager, Tarnwick::Common::MESSAGE_ALL));
    ASSERT_EQ(manager->GameState(), GameManager::GameStates::Dead);
    EXPECT_TRUE(drain->enabled());
    EXPECT_TRUE(layer->DeathPanel->activeSelf());
    runtime.RunFrames(20);  // 0.4 s
    EXPECT_TRUE(drain->shaderEnabled);

    // With the 20 frames above this makes 55, or 1.1 s since the death, just past the second the
    // camera waits.
    runtime.RunFrames(35);  // past the second after the death
    engine::GameObject* wreck = engine::GameObject::Find("deadplayer");
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(chase->orbitTarget(), wreck->transform());
    // Time for the easing to finish: 115 frames, or 2.3 s after the death, the camera has to be
    // circling already.
    runtime.RunFrames(60);
    ASSERT_TRUE(chase->orbitCamera());

    engine::Camera* camera = cameraObject->GetComponent<engine::Camera>();
    // Taken once the circling has begun, so the turn measured below holds none of the easing.
    const glm::vec3 heading = cameraObject->transform()->forward();
    runtime.RunFrames(100);  // 2 s of circling: 20 degrees
    const glm::vec3 toWreck = glm::normalize(wreck->transform()->position() - cameraObject->transform()->position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them:
    // 0.999 allows about 2.6 degrees off the wreck.
    EXPECT_GT(glm::dot(cameraObject->transform()->forward(), toWreck), 0.999f);
    const glm::vec3 onScreen = camera->WorldToViewportPoint(wreck->transform()->position());
    EXPECT_NEAR(onScreen.x, 0.5f, 0.01f);
    EXPECT_NEAR(onScreen.y, 0.5f, 0.01f);
    const glm::vec3 now = cameraObject->transform()->forward();
    // Only x and z are compared, which leaves the camera's downward tilt out of the angle. The
    // clamp is needed because rounding can lift the dot product just above 1, where acos gives
    // NaN. The angle carries no sign, so either direction of circling passes.
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(glm::vec2(heading.x, heading.z)),
                                                                    glm::normalize(glm::vec2(now.x, now.z))),
                                                           -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 20.0f, 0.5f);
    // The drive may have widened the view; by now it has to be back near its closest zoom.
    EXPECT_NEAR(camera->orthographicSize(), cameraObject->GetComponent<IsometricCameraFollow>()->MinDistance, 0.3f);
    engine::Application::SetPersistentDataPath({});
}

// The third argument names each case after its window, so a failure shows the shape it happened
// on.
INSTANTIATE_TEST_SUITE_P(Windows, GameCameraFraming,
                         ::testing::Values(Window{"Desktop1280x720", 1280, 720}, Window{"Phone2340x1080", 2340, 1080},
                                           Window{"SmallPhone1560x720", 1560, 720}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
