// The player's car as the game camera sees it, drawn offscreen with the OpenGL backend:
// the shaped body on its wheels, and skid marks behind a hand-brake turn. Set
// STUNTCAR_CAR_PICTURES=DIR to also write the pictures there to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/car/CarTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/VehiclePartCollision.h"
#include "tests/engine/render/GoldenCompare.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;

void Save(const Image& image, const std::string& name) {
    const char* dir = std::getenv("STUNTCAR_CAR_PICTURES");
    if (!dir || image.empty()) return;
    std::string error;
    PngFile::Write(std::string(dir) + "/" + name + ".png", image, error);
}

class CarPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetPersistentDataPath(folder.Path());
        RenderSettings::Reset();
        RenderSettings::SetAmbientLight(Color(0.42f, 0.46f, 0.54f, 1.0f));
        RenderOptions options;
        options.backend = RenderBackendKind::OpenGL;
        options.window.offscreen = true;
        options.window.width = 320;
        options.window.height = 240;
        options.window.highDpi = false;
        options.keepLastFrame = true;
        std::string error;
        system = RenderSystem::Install(runtime, options, error);
        ASSERT_NE(system, nullptr) << error;
        PhysicsWorld::Install(runtime);
        input = &InputSystem::Install(runtime);
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        content::car::BuildCarTestTrack();
        // The track is colliders only: a visible ground under the car.
        GameObject* ground = GameObject::Create("GroundVisual");
        ground->AddComponent<MeshFilter>(Primitives::Plane(600.0f, 600.0f, 1, 1));
        auto paving = std::make_shared<Material>("Standard");
        paving->SetColor(Color(0.56f, 0.6f, 0.52f, 1.0f));
        ground->AddComponent<MeshRenderer>(paving);
        ground->transform()->SetPosition(glm::vec3(0.0f, 0.001f, 0.0f));
        GameObject* sun = GameObject::Create("Sun");
        Light* light = sun->AddComponent<Light>();
        light->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
        light->SetShadows(LightShadows::Soft);
        sun->transform()->SetRotation(Rotation::Euler(52.0f, -30.0f, 0.0f));
        GameObject* eye = GameObject::Create("Camera");
        camera = eye->AddComponent<Camera>();
        camera->SetFieldOfView(30.0f);
        camera->SetBackgroundColor(Color(0.55f, 0.74f, 0.93f, 1.0f));
    }
    void TearDown() override {
        RenderSettings::Reset();
        Application::SetPersistentDataPath({});
    }

    // The camera high behind and to the side of `target`, as the game's camera stands.
    void Look(const glm::vec3& target, const glm::vec3& offset) {
        camera->transform()->SetPosition(target + offset);
        camera->transform()->LookAt(target);
    }

    testsupport::TempFolder folder{"stuntcar-car-pictures"};
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    RenderSystem* system = nullptr;
    InputSystem* input = nullptr;
    GameManager* manager = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CarPictures, TheCarFromTheGameCamera) {
    GameObject* car = Instantiate(content::car::PlayerCarTemplate(), content::car::CarTestTrack::StraightStart,
                                  Rotation::Euler(0.0f, 30.0f, 0.0f));
    runtime.RunFrames(25);
    const glm::vec3 at = car->transform()->position();
    for (const auto& [name, offset] : {std::pair{"car_rear", glm::vec3(-4.0f, 5.0f, -6.0f)},
                                       std::pair{"car_front", glm::vec3(5.0f, 4.0f, 6.0f)},
                                       std::pair{"car_side", glm::vec3(-8.0f, 1.5f, 3.0f)},
                                       std::pair{"car_high", glm::vec3(0.0f, 14.0f, -14.0f)}}) {
        Look(at + glm::vec3(0.0f, 0.6f, 0.0f), offset);
        runtime.Frame();
        Save(system->lastFrame(), name);
    }
}

// Skid marks behind a car turning left, seen from high behind it: the four wheels'
// strips along their arcs, darker where the slide was harder, and the car at their end
// still sliding (yawed into the turn). The marks are laid along the arcs directly, so
// the picture does not depend on how a compiler rounds the physics; the car's own
// slides lay marks in the vehicle tests. STUNTCAR_UPDATE_GOLDEN=1 rewrites the
// reference picture instead of comparing.
TEST_F(CarPictures, SkidMarksBehindATurningCar) {
    const glm::vec3 centre = content::car::CarTestTrack::StraightStart + glm::vec3(-12.0f, 0.0f, 0.0f);
    constexpr float kRadius = 12.0f;                 // metres, of the car's path
    constexpr float kFrom = -1.1f, kTo = 0.0f;       // radians along it
    constexpr float kDrift = 20.0f;                  // degrees the car points into the turn
    auto onPath = [&](float radius, float angle) {
        return centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    };
    const glm::vec3 end = onPath(kRadius, kTo);
    GameObject* car = Instantiate(content::car::PlayerCarTemplate(), end, Rotation::Euler(0.0f, -kDrift, 0.0f));
    runtime.RunFrames(25);  // settles on its springs; no run, so it stays where it is

    auto* marks = GameObject::FindWithTag(Tarnwick::Common::TAG_SKIDMARKS_CONTROLLER)->GetComponent<Skidmarks>();
    ASSERT_EQ(marks->markIndex(), 0) << "a parked car lays no marks";
    // Rear wheels swing wide of the front ones in the slide.
    const struct {
        float radius;  // metres
        float lag;     // radians behind the car's centre
    } wheels[] = {{kRadius - 0.8f, -0.11f}, {kRadius + 0.8f, -0.11f}, {kRadius - 0.4f, 0.12f}, {kRadius + 1.2f, 0.12f}};
    for (const auto& w : wheels) {
        int last = -1;
        for (float a = kFrom; a <= kTo + w.lag; a += 0.01f) {
            const float t = (a - kFrom) / (kTo - kFrom);  // 0 .. 1 along the turn
            const float intensity = 0.02f + 0.1f * std::sin(3.14159f * std::min(t, 1.0f));
            last = marks->AddSkidMark(onPath(w.radius, a), glm::vec3(0.0f, 1.0f, 0.0f), intensity, last, 0.1f);
        }
    }
    ASSERT_GT(marks->markIndex(), 150);
    Look(onPath(kRadius, -0.35f), glm::vec3(-5.0f, 13.0f, -10.0f));
    runtime.Frame();
    ASSERT_FALSE(car->transform()->position().y > 0.1f) << "the car is on the ground";
    const Image picture = system->lastFrame();
    Save(picture, "skidmarks");

    const std::string reference = std::string(STUNTCAR_GOLDEN_DIR) + "/car_skidmarks.png";
    if (std::getenv("STUNTCAR_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(PngFile::Write(reference, picture, error)) << error;
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    ASSERT_FALSE(picture.empty()) << "no frame kept";
    golden::ExpectMatchesReferenceFile("car_skidmarks", picture, reference);
}

// A drift with its dust, trails and marks, frame by frame (pictures only when asked).
TEST_F(CarPictures, ADriftFrameByFrame) {
    if (!std::getenv("STUNTCAR_CAR_PICTURES")) GTEST_SKIP() << "set STUNTCAR_CAR_PICTURES=DIR to write the frames";
    GameObject* car = Instantiate(content::car::PlayerCarTemplate(), content::car::CarTestTrack::StraightStart,
                                  Rotation::Identity());
    auto* body = car->GetComponent<Rigidbody>();
    runtime.RunFrames(25);
    manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    for (int frame = 0; frame < 400; ++frame) {
        const bool turning = frame >= 180 && frame < 300;
        input->InjectAxis("Vertical", !turning && glm::length(body->velocity()) * 3.6f < 60.0f ? 1.0f : 0.0f);
        input->InjectAxis("Horizontal", turning ? -1.0f : 0.0f);
        Look(car->transform()->position(), glm::vec3(0.0f, 14.0f, -12.0f));
        runtime.Frame();
        if (turning && frame < 190) {
            for (const char* rear : {"WheelRL", "WheelRR"}) {
                car->transform()->Find(std::string("Wheels/") + rear)->gameObject()->GetComponent<WheelCollider>()->SetBrakeTorque(4000.0f);
            }
        }
        if (frame % 20 == 0) Save(system->lastFrame(), "drift_" + std::to_string(frame));
    }
}

// Parts torn off the car fall and come to rest on the ground beside it: none hangs in
// the air or sinks, and the car left behind shows what it lost.
TEST_F(CarPictures, TornOffPartsLandBesideTheWreck) {
    GameObject* car = Instantiate(content::car::PlayerCarTemplate(), content::car::CarTestTrack::StraightStart,
                                  Rotation::Euler(0.0f, 30.0f, 0.0f));
    runtime.RunFrames(25);
    std::vector<GameObject*> lost;
    for (auto* part : car->GetComponentsInChildren<Tarnwick::Vehicle::VehiclePartCollision>(true)) {
        const std::string& name = part->gameObject()->name();
        if (name == "Hood" || name == "BumperFront" || name == "DoorRight" || name == "Spoiler" || name == "FenderFR") {
            lost.push_back(part->gameObject());
        }
    }
    ASSERT_EQ(lost.size(), 5u);
    for (GameObject* part : lost) part->GetComponent<Tarnwick::Vehicle::VehiclePartCollision>()->KillPart(true, false, false);
    Look(car->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(-5.0f, 6.0f, -8.0f));
    runtime.RunFrames(3);
    Save(system->lastFrame(), "wreck_tumbling");
    runtime.RunFor(4.0f);
    Save(system->lastFrame(), "wreck_rest");
    for (GameObject* part : lost) {
        EXPECT_EQ(part->transform()->parent(), nullptr) << part->name() << " is still on the car";
        const float y = part->transform()->position().y;
        EXPECT_GT(y, -0.05f) << part->name() << " sank into the ground";
        EXPECT_LT(y, 0.8f) << part->name() << " did not come down";
    }
}

}  // namespace
