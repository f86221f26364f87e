#pragma once
// A headless game scene for the car's tests: a runtime on the manual clock with one
// physics step per frame, physics and scripted input installed, a game manager with a
// scratch data folder, the car test track and helpers to place the real car template,
// start a run and record the messages it sends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/car/CarTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/vehicle/AntiRollBar.h"
#include "game/vehicle/VehicleBody.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehiclePartCollision.h"

#include "tests/support/TempFolder.h"

namespace cartest {

// A scratch data folder per test, so nothing touches the user's saves.
struct TempFolder : testsupport::TempFolder {
    TempFolder() : testsupport::TempFolder("stuntcar-vehicle"), path(Path()) {}
    std::string path;
};

// Every message of one type published while it lives, with the game time and frame.
template <class TMessage>
class Recorder {
public:
    using Content = std::decay_t<decltype(std::declval<const TMessage&>().Content())>;
    struct Entry {
        Content value;
        float time;   // seconds of game time
        int frame;    // frame count
        long long step;  // physics steps simulated so far
    };

    explicit Recorder(GameManager& manager) {
        _token = manager.Messenger().Subscribe<TMessage>([this](const TMessage& message) {
            auto* world = engine::PhysicsWorld::Current();
            entries.push_back(Entry{message.Content(), engine::Time::time(), engine::Time::frameCount(),
                                    world ? static_cast<long long>(world->stepCount()) : 0});
        });
    }
    ~Recorder() {
        if (_token) _token->Dispose();
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Content> values() const {
        std::vector<Content> out;
        for (const auto& e : entries) out.push_back(e.value);
        return out;
    }
    std::size_t size() const { return entries.size(); }
    void clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

class CarScene : public ::testing::Test {
protected:
    using States = GameManager::GameStates;

    void SetUp() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath(folder.path);
        engine::services::Analytics::ResetForTests();
        engine::services::CrashReport::ClearForTests();
        engine::PhysicsWorld::Install(runtime);
        input = &engine::InputSystem::Install(runtime);
        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->SetGameState(States::MainMenu);
        content::car::BuildCarTestTrack();
    }

    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath({});
    }

    // The real car template at `position` heading +Z, settled for a few frames.
    engine::GameObject* SpawnCar(const glm::vec3& position, float yawDegrees = 0.0f, int settleFrames = 25) {
        car = engine::Instantiate(content::car::PlayerCarTemplate(), position,
                                  engine::Rotation::Euler(0.0f, yawDegrees, 0.0f));
        controller = car->GetComponent<Tarnwick::Vehicle::VehicleController>();
        bar = car->GetComponent<Tarnwick::Vehicle::AntiRollBar>();
        carBody = car->GetComponent<engine::Rigidbody>();
        body = car->GetComponentInChildren<VehicleBody>();
        runtime.RunFrames(settleFrames);
        return car;
    }

    // What the countdown and the main menu do at the end of the countdown.
    void StartRun() {
        manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
        manager->SetGameState(States::Running);
    }

    // Runs frames until `predicate` holds or `seconds` of game time have passed; true
    // when it held.
    template <class Predicate>
    bool RunUntil(Predicate predicate, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            runtime.Frame();
            if (predicate()) return true;
        }
        return false;
    }

    engine::WheelCollider* Wheel(const char* name) const {
        engine::Transform* t = car->transform()->Find(std::string("Wheels/") + name);
        return t ? t->gameObject()->GetComponent<engine::WheelCollider>() : nullptr;
    }
    engine::GameObject* Part(const char* name) const {
        for (auto* part : car->GetComponentsInChildren<Tarnwick::Vehicle::VehiclePartCollision>(true)) {
            if (part->gameObject()->name() == name) return part->gameObject();
        }
        return nullptr;
    }
    float SpeedKmh() const { return glm::length(carBody->velocity()) * 3.6f; }

    TempFolder folder;
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    engine::InputSystem* input = nullptr;
    GameManager* manager = nullptr;
    engine::GameObject* car = nullptr;
    Tarnwick::Vehicle::VehicleController* controller = nullptr;
    Tarnwick::Vehicle::AntiRollBar* bar = nullptr;
    engine::Rigidbody* carBody = nullptr;
    VehicleBody* body = nullptr;
};

}  // namespace cartest
