// The real car on the real physics, driven off the test track's ramp: the jump travels
// the whole message chain (anti-roll bars → air-time detector → cool-down → text and
// score through the game manager).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/CarOnTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/tricks/AirTime.h"
#include "tests/support/TempFolder.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

TEST(CarStunts, JumpOffTheRampScoresAirTime) {
    e2etest::CarOnTestTrack track("stuntcar-e2e-jump");
    engine::Runtime& runtime = track.runtime;
    engine::InputSystem& input = *track.input;
    GameManager* manager = track.manager;
    engine::GameObject::Create("Tricks")->AddComponent<AirTime>();
    engine::GameObject* car = engine::Instantiate(content::car::PlayerCarTemplate(),
                                                  content::car::CarTestTrack::RampStart, glm::quat(1, 0, 0, 0));
    auto* body = car->GetComponent<engine::Rigidbody>();
    std::vector<std::string> texts;
    auto token = manager->Messenger().Subscribe<DisplayTextMessage>(
        [&](const DisplayTextMessage& m) { texts.push_back(m.Content().message); });
    runtime.RunFrames(25);  // settle on the suspension

    manager->Messenger().Publish(GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    // Full throttle up to a fast take-off speed, then coast through the flight.
    for (int frame = 0; frame < 500; ++frame) {
        const float kmh = glm::length(body->velocity()) * 3.6f;
        input.InjectAxis("Vertical", kmh < 95.0f ? 1.0f : 0.0f);
        runtime.Frame();
    }

    EXPECT_GT(manager->SessionStats.AirtimeScore, 0) << "no air time scored";
    std::printf("air-time points: %d\n", manager->SessionStats.AirtimeScore);
    EXPECT_EQ(manager->SessionStats.AirtimeScore % Common::Score::Airtime, 0) << "whole seconds of air time";
    EXPECT_EQ(manager->SessionStats.Score, manager->SessionStats.AirtimeScore);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "sweet");
    EXPECT_EQ(manager->GameState(), GameManager::GameStates::Running);
    token->Dispose();
    engine::Application::SetPersistentDataPath({});
}
