#pragma once
// A headless scene for the traffic's tests: a runtime on the manual clock with one
// physics step per frame, a game manager with a scratch data folder, the audio
// catalogue with the traffic's clips, a main camera the test points, and
// helpers to lay paths, place vehicles and run until something happens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/car/PlayerCar.h"
#include "content/sounds/SoundCatalogue.h"
#include "content/traffic/TrafficVehicles.h"
#include "engine/core/Application.h"
#include "engine/core/BezierPathComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "game/core/GameManager.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/traffic/PathVehicleSpawner.h"
#include "game/ui/AudioManager.h"

#include "content/testworld/TestScenery.h"
#include "tests/support/TempFolder.h"

namespace traffictest {

using Tarnwick::AutomaticVehicle::AutomaticVehicle;
using Tarnwick::AutomaticVehicle::PathVehicleSpawner;

class TrafficScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::services::Analytics::ResetForTests();
        engine::services::CrashReport::ClearForTests();
        engine::PhysicsWorld::Install(runtime);
        engine::InputSystem::Install(runtime);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameState(GameManager::GameStates::MainMenu);
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        SetTrafficClips();
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        LookAt({0.0f, 500.0f, 0.0f}, {0.0f, 600.0f, 1.0f});  // at the sky: nothing on the ground in view
        testworld::BuildFlatGround(0.0f, {600.0f, 600.0f});
    }

    // The traffic's sounds, as the game's interface gives them to the catalogue.
    void SetTrafficClips() {
        using content::sounds::SoundCatalogue;
        audio->AutomaticCarClips = {SoundCatalogue::Get("CarHorn"), SoundCatalogue::Get("TrafficCarPass")};
        audio->AutomaticBoatClips = {SoundCatalogue::Get("BoatHorn"), SoundCatalogue::Get("BoatMotor")};
    }

    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    void LookAt(const glm::vec3& from, const glm::vec3& at) {
        camera->transform()->SetPosition(from);
        camera->transform()->LookAt(at);
    }

    // An object holding a path through `anchors`.
    engine::BezierPathComponent* MakePath(const std::vector<glm::vec3>& anchors, bool closed,
                                          const std::string& name = "Path") {
        engine::GameObject* holder = engine::GameObject::Create(name);
        return holder->AddComponent<engine::BezierPathComponent>(engine::BezierPath::ThroughPoints(anchors, closed));
    }

    // A straight open path along +X at z, from x0 to x1, on the ground.
    engine::BezierPathComponent* StraightPath(float x0, float x1, float z = 0.0f) {
        return MakePath({{x0, 0.0f, z}, {0.5f * (x0 + x1), 0.0f, z}, {x1, 0.0f, z}}, false);
    }

    // The real traffic car at the path's start (or at `distance`), under `parent`.
    AutomaticVehicle* PlaceCar(engine::BezierPathComponent* path, float distance = 0.0f,
                               engine::EndOfPathInstruction end = engine::EndOfPathInstruction::Loop,
                               engine::Transform* parent = nullptr) {
        const glm::vec3 position = path ? path->path.PointAtDistance(distance, end) : glm::vec3(0.0f);
        const glm::quat rotation = path ? path->path.RotationAtDistance(distance, end) : engine::Rotation::Identity();
        engine::GameObject* car = engine::Instantiate(content::traffic::TrafficCarTemplates()[0], position, rotation,
                                                      parent);
        auto* vehicle = car->GetComponent<AutomaticVehicle>();
        vehicle->pathSource = path;
        vehicle->end = end;
        return vehicle;
    }

    template <class Predicate>
    bool RunUntil(Predicate predicate, float seconds) {
        const float stop = engine::Time::time() + seconds;
        while (engine::Time::time() < stop) {
            runtime.Frame();
            if (predicate()) return true;
        }
        return false;
    }
    void RunSeconds(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    static int CrashLines(const std::string& containing) {
        int count = 0;
        for (const auto& entry : engine::services::CrashReport::Entries()) {
            if (entry.text.find(containing) != std::string::npos) ++count;
        }
        return count;
    }

    testsupport::TempFolder folder{"stuntcar-traffic"};
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace traffictest
