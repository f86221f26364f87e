#pragma once
// A headless game scene for the camera tests: a runtime on the manual clock at 60
// frames a second with a null render system, a game manager in Running whose data
// folder is a temporary one, and helpers to publish on its hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "tests/support/TempFolder.h"

class CameraTest : public ::testing::Test {
protected:
    using KillType = Tarnwick::Common::BodyPartKillType;
    using States = GameManager::GameStates;

    static constexpr float Frame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        engine::Application::SetPersistentDataPath(_data.Path());
        engine::services::CrashReport::ClearForTests();
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetFrameStep(Frame);
        engine::RenderOptions options;
        std::string error;
        engine::RenderSystem::Install(*runtime, options, error);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameState(States::Running);
    }

    void TearDown() override { runtime.reset(); }

    GameMessenger::GameMessengerHub& hub() { return manager->Messenger(); }

    template <class TMessage, class TContent>
    void Publish(TContent content) {
        hub().Publish(TMessage(manager, std::move(content)));
    }
    void Kill(KillType type) { Publish<Tarnwick::Messages::BodyPartKillMessage>(type); }
    // The player's death as the car body announces it.
    void Die() {
        manager->SetGameState(States::Dead);
        Kill(KillType::PlayerDead);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Frame();
    }

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* manager = nullptr;

private:
    testsupport::TempFolder _data{"stuntcar-camera"};
};
