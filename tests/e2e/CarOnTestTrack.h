#pragma once
// The set-up of the whole-car stunt tests: a runtime on the manual clock stepping one
// 0.02 s physics step a frame, physics, input and a game manager over a scratch data
// folder, and the car test track built. The test then places the car and the tricks.

#include <gtest/gtest.h>

#include <string>

#include "content/car/CarTestTrack.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace e2etest {

struct CarOnTestTrack {
    explicit CarOnTestTrack(const std::string& folderName) : saves(folderName) {
        engine::PhysicsWorld::Install(runtime);
        input = &engine::InputSystem::Install(runtime);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        content::car::BuildCarTestTrack();
    }

    // The desktop platform and a scratch data folder, set before the runtime starts.
    struct Saves {
        explicit Saves(const std::string& name) : folder(name) {
            engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
            engine::Application::SetPersistentDataPath(folder.Path());
        }
        testsupport::TempFolder folder;
    } saves;
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    engine::InputSystem* input = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace e2etest
