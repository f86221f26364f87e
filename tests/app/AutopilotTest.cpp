// The bot plays by the keys alone, from what it sees: Return once a menu or the end
// screen has settled (and released the next frame), nothing while the countdown plays,
// the throttle and the steering toward a stunt piece during a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autopilot.h"
#include "content/car/CarTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using engine::KeyCode;
using State = GameManager::GameStates;

class AutopilotTest : public ::testing::Test {
protected:
    AutopilotTest() {
        engine::Application::SetPersistentDataPath(folder.Path());
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    ~AutopilotTest() override {
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    // A run on the test track's flat ground in a world of one piece, `name`, `offset` from
    // the car, which faces +Z; returns the car's start.
    glm::vec3 StartRunWith(const char* name, const glm::vec3& offset,
                           const glm::vec3& from = content::car::CarTestTrack::RampStart + glm::vec3(-20.0f, 0.0f, -20.0f)) {
        content::car::BuildCarTestTrack();
        const glm::vec3 start = from + glm::vec3(0.0f, 0.5f, 0.0f);
        engine::GameObject* world = engine::GameObject::Create("World");
        engine::GameObject* piece = engine::GameObject::Create(name);
        piece->transform()->SetParent(world->transform());
        piece->transform()->SetPosition(start + offset);
        manager->CurrentGameWorld = world;
        manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
        manager->InstantiatePlayer(start, glm::quat(1, 0, 0, 0));
        manager->SetGameState(State::Running);
        return start;
    }

    // One frame of the game, then the bot's look at it.
    void Frame() {
        runtime.Frame();
        bot.AfterFrame(input, 1.0f / 60.0f);
    }

    testsupport::TempFolder folder{"stuntcar-autopilot"};
    engine::Runtime runtime;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    GameManager* manager = nullptr;
    Autopilot bot{3};
};

TEST_F(AutopilotTest, InEveryMenuItConfirmsTheFocusedButtonOnceItSettled) {
    for (State menu : {State::TOS, State::MainMenu, State::GameEndScreen, State::Pause, State::Dead}) {
        SCOPED_TRACE(GameManager::ToString(menu));
        manager->SetGameState(menu);
        int presses = 0, framesHeld = 0, firstPress = -1;
        for (int frame = 0; frame < 2 * Autopilot::kMenuSettleFrames + 2; ++frame) {
            Frame();
            if (input.GetKeyDown(KeyCode::Return)) {
                ++presses;
                if (firstPress < 0) firstPress = frame;
            }
            if (input.GetKey(KeyCode::Return)) ++framesHeld;
            EXPECT_FALSE(input.GetKey(KeyCode::UpArrow)) << "no driving in a menu";
        }
        EXPECT_GE(firstPress, Autopilot::kMenuSettleFrames) << "the panel's opening is left to play";
        EXPECT_EQ(presses, 2);
        EXPECT_EQ(framesHeld, presses) << "each press lasts one frame";
        manager->SetGameState(State::StartCountdown);
        for (int frame = 0; frame < 2 * Autopilot::kMenuSettleFrames; ++frame) {
            Frame();
            EXPECT_FALSE(input.anyKey()) << "the countdown is waited out";
        }
    }
}

TEST_F(AutopilotTest, InARunItDrivesTowardTheWorldsStuntPieces) {
    const glm::vec3 start = StartRunWith("Ramp 1", {60.0f, 0.0f, 10.0f});  // on the car's right
    Frame();
    Frame();
    ASSERT_EQ(manager->GameState(), State::Running);
    ASSERT_NE(manager->currentPlayerCar(), nullptr);
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(input.GetKey(KeyCode::RightArrow)) << "the ramp is on the right";
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    // And the car does turn that way.
    for (int frame = 0; frame < 120; ++frame) Frame();
    engine::GameObject* car = manager->currentPlayerCar();
    EXPECT_GT(car->transform()->forward().x, 0.3f) << "heading toward the ramp";
    EXPECT_GT(car->transform()->position().x, start.x + 1.0f);

    // The run is over: hands off the car.
    manager->SetGameState(State::Dead);
    Frame();
    Frame();
    EXPECT_FALSE(input.anyKey());
}

// On a phone the keys do not steer: the bot holds a finger on the steering button.
TEST_F(AutopilotTest, OnAPhoneItSteersWithAFingerOnTheSteeringButtons) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::ui::UISystem::Install(runtime).SetScreenSize({1280.0f, 720.0f});
    engine::GameObject* canvas = engine::GameObject::Create("Hud");
    canvas->AddComponent<engine::ui::Canvas>();
    for (const auto& [name, x] : {std::pair{"SteerLeft", 100.0f}, std::pair{"SteerRight", 1100.0f}}) {
        engine::GameObject* button = engine::GameObject::Create(name);
        button->transform()->SetParent(canvas->transform(), false);
        auto* rect = button->AddComponent<engine::ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
        rect->anchoredPosition = {x, 50.0f};
        rect->sizeDelta = {100.0f, 100.0f};
    }
    StartRunWith("Ramp 1", {60.0f, 0.0f, 10.0f});  // on the right
    Frame();
    Frame();
    ASSERT_EQ(input.touches().size(), 1u);
    const engine::Touch& finger = input.touches().front();
    const engine::ScreenRect right = engine::ui::RectTransform::Ensure(engine::GameObject::Find("SteerRight"))->screenRect();
    EXPECT_TRUE(right.Contains(finger.position)) << "on the right button";

    manager->SetGameState(State::Dead);  // hands off: the finger lifts
    Frame();
    Frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches().front().phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(AutopilotTest, OffTheStuntLinesItKeepsToItsCruisingSpeed) {
    // A long straight toward a crate far ahead: full throttle would pass 100 km/h.
    StartRunWith("Crate0", {0.0f, 0.0f, 400.0f}, content::car::CarTestTrack::StraightStart);
    float fastest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {  // 12 s
        Frame();
        const auto* body = manager->currentPlayerCar()->GetComponent<engine::Rigidbody>();
        fastest = std::max(fastest, glm::length(body->velocity()) * 3.6f);
    }
    EXPECT_GT(fastest, Autopilot::kCruiseKmh - 10.0f) << "it does get going";
    EXPECT_LT(fastest, Autopilot::kCruiseKmh + 8.0f);
}

// Ramps are driven up their slope (their +Z) and the loop along its run-up lane, from a
// lead-in point before them; props and gates are simply driven at.
TEST_F(AutopilotTest, RampsAndTheLoopAreDrivenInTheirOwnDirection) {
    engine::GameObject* world = engine::GameObject::Create("World");
    auto piece = [&](const char* name, glm::vec3 at, float yaw) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(world->transform());
        object->transform()->SetPosition(at);
        object->transform()->SetRotation(engine::Rotation::Euler(0.0f, yaw, 0.0f));
        return object;
    };
    piece("JumpRamp", {10.0f, 0.0f, 0.0f}, 90.0f);  // rises toward +X
    engine::GameObject* loop = piece("Loop", {0.0f, 0.0f, 50.0f}, 0.0f);
    engine::GameObject* runUp = engine::GameObject::Create("RunUp");
    runUp->transform()->SetParent(loop->transform(), false);
    runUp->transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 180.0f, 0.0f));  // entered toward -Z
    piece("Crate0", {-30.0f, 0.0f, 0.0f}, 0.0f);
    piece("Tree", {5.0f, 0.0f, 5.0f}, 0.0f);  // not a stunt piece

    const std::vector<Autopilot::Pass> passes = Autopilot::FindPasses(*world);
    ASSERT_EQ(passes.size(), 3u) << "one pass per stunt piece";
    const float lead = Autopilot::kLeadInMetres, loopLead = Autopilot::kLoopLeadInMetres;
    const float out = Autopilot::kRunOutMetres;
    struct Expected {
        glm::vec3 entry, exit;
        bool lined, loop;
    } const expected[] = {
        {{10.0f - lead, 0.0f, 0.0f}, {10.0f + out, 0.0f, 0.0f}, true, false},
        {{0.0f, 0.0f, 50.0f + loopLead}, {0.0f, 0.0f, 50.0f - out}, true, true},  // from the start of its run-up
        {{}, {-30.0f, 0.0f, 0.0f}, false, false},
    };
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(passes[i].lined, expected[i].lined) << i;
        EXPECT_EQ(passes[i].loop, expected[i].loop) << i;
        EXPECT_LT(glm::distance(passes[i].exit, expected[i].exit), 1e-3f) << i;
        if (expected[i].lined) {
            EXPECT_LT(glm::distance(passes[i].entry, expected[i].entry), 1e-3f) << i;
        }
    }
}

}  // namespace
}  // namespace app
