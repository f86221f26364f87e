// The death camera in the game's worlds: a car that dies inside the loop stays in view
// while the camera eases to it and circles it (the loop's track would hide it from the
// usual side), and a car that dies off the world leaves the camera on the world, where
// the end screen then shows it, not on the empty sky.

#include <gtest/gtest.h>

#include <string>

#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/world/GameWorlds.h"
#include "content/world/WorldLayout.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "tests/support/TempFolder.h"

namespace {

using content::world::PieceKind;
using content::world::PieceLayout;

// Static scenery on the line through `point` along the view, toward the viewer: what
// the orthographic picture draws in front of the point.
bool Hidden(const glm::vec3& point, const glm::vec3& viewForward) {
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(point + glm::vec3(0.0f, 0.8f, 0.0f), -viewForward, 150.0f,
                                     engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
        if (hit.collider && !hit.rigidbody) return true;
    }
    return false;
}

class DeathView : public ::testing::Test {
protected:
    void Load(const char* world) {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::PhysicsWorld::Install(runtime);
        std::string error;
        layout = content::world::LoadWorldLayout(std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/" + world, error);
        ASSERT_TRUE(layout) << error;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
        cameraObject = content::camera::BuildGameCamera();
        content::world::InstantiateWorld(*layout);
        runtime.Frame();
    }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    void Kill() {
        manager->Messenger().Publish(Tarnwick::Messages::BodyPartMessageRemove(manager, Tarnwick::Common::MESSAGE_ALL));
        ASSERT_EQ(manager->GameState(), GameManager::GameStates::Dead);
    }
    glm::vec3 Forward() const { return cameraObject->transform()->forward(); }

    testsupport::TempFolder folder{"stuntcar-death-view"};
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    std::optional<content::world::WorldLayout> layout;
    GameManager* manager = nullptr;
    engine::GameObject* cameraObject = nullptr;
};

TEST_F(DeathView, AWreckInsideTheLoopStaysInViewWhileTheCameraCirclesIt) {
    Load("canyon.json");
    ASSERT_FALSE(HasFatalFailure());
    const PieceLayout* loop = layout->OfKind(PieceKind::Loop).front();
    // On the track a little way up the ring, inside it.
    const float a = glm::radians(25.0f), inner = loop->radius - 1.0f;
    const glm::vec3 local(loop->offset * 25.0f / 360.0f, loop->radius - inner * std::cos(a) + 0.3f, inner * std::sin(a));
    const glm::quat yaw = engine::Rotation::Euler(0.0f, loop->yaw, 0.0f);
    manager->InstantiatePlayer(loop->position + yaw * local, yaw);
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(50);
    Kill();
    runtime.RunFrames(60);  // the orbit request
    engine::GameObject* wreck = engine::GameObject::Find("deadplayer");
    ASSERT_NE(wreck, nullptr);
    // Circling at the orbit's height, the loop's track comes in the way on some headings.
    int hiddenHeadings = 0;
    for (float heading = 0.0f; heading < 360.0f; heading += 15.0f) {
        const glm::vec3 toViewer = engine::Rotation::Euler(0.0f, heading, 0.0f) * glm::vec3(0.0f, 9.0f, -11.0f);
        if (Hidden(wreck->transform()->position(), -glm::normalize(toViewer))) ++hiddenHeadings;
    }
    ASSERT_GT(hiddenHeadings, 0) << "the wreck must lie where the loop can hide it";

    auto* chase = cameraObject->GetComponent<Tarnwick::Utils::CameraFollow>();
    int hidden = 0, frames = 0;
    for (int frame = 0; frame < 2000; ++frame) {  // 40 s: easing in, then circling
        runtime.Frame();
        if (frame < 100) continue;  // the first two seconds: the camera on its way
        ++frames;
        if (Hidden(wreck->transform()->position(), Forward())) ++hidden;
    }
    EXPECT_TRUE(chase->orbitCamera());
    EXPECT_EQ(hidden, 0) << "frames of " << frames << " with the wreck behind the loop's track";
    const glm::vec3 onScreen =
        cameraObject->GetComponent<engine::Camera>()->WorldToViewportPoint(wreck->transform()->position());
    EXPECT_NEAR(onScreen.x, 0.5f, 0.02f);
    EXPECT_NEAR(onScreen.y, 0.5f, 0.02f);
}

TEST_F(DeathView, ACarThatDiesOffTheWorldLeavesTheCameraOnTheWorld) {
    Load("harbour.json");
    ASSERT_FALSE(HasFatalFailure());
    const PieceLayout* spawn = layout->OfKind(PieceKind::SpawnPoint).front();
    manager->InstantiatePlayer(spawn->position + glm::vec3(0.0f, 0.5f, 0.0f), glm::quat(1, 0, 0, 0));
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(30);
    // Flung far past the world's edge, falling through the empty sky.
    car->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    car->transform()->SetPosition(spawn->position + glm::vec3(900.0f, -60.0f, 900.0f));
    runtime.RunFrames(5);
    Kill();
    runtime.RunFrames(250);  // 5 s: settled, eased and circling

    // The picture's middle shows the world's ground.
    engine::RaycastHit hit;
    const glm::vec3 from = cameraObject->transform()->position() - Forward() * 120.0f;
    ASSERT_TRUE(engine::Physics::Raycast(from, Forward(), hit, 500.0f)) << "the camera looks into the void";
    EXPECT_EQ(hit.rigidbody, nullptr) << "scenery, not a car";
    EXPECT_LT(glm::length(glm::vec2(hit.point.x - spawn->position.x, hit.point.z - spawn->position.z)), 40.0f)
        << "near where the car was last over the ground";
}

}  // namespace
