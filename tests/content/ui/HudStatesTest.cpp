// The HUD shows with the run: behind the terms and the countdown none of its pieces is
// seen and the pause button takes no click; the main menu shows the pause button alone
// (its panel holds the music credits); in the run the score, the speed and the pause
// button are there; the pause button leaves at the death, the rest once the camera
// turns to the wreck.

#include <fstream>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {

using State = GameManager::GameStates;
using uitest::FindActive;
using uitest::FindIn;

// Whether a player sees the active object called `name` under the HUD: some of it lies
// on the screen and its own graphic, through the groups above it, is not transparent.
bool Seen(const std::string& name) {
    engine::GameObject* hud = FindActive("HUD");
    engine::GameObject* object = hud ? FindIn(hud, name) : nullptr;
    if (!object || !object->activeInHierarchy()) return false;
    const engine::ScreenRect r = engine::ui::RectTransform::Ensure(object)->screenRect();
    const bool onScreen =
        r.x < uitest::kWidth && r.y < uitest::kHeight && r.x + r.width > 0.0f && r.y + r.height > 0.0f;
    auto* graphic = object->GetComponent<engine::ui::Graphic>();
    const float alpha = graphic ? graphic->color().a * engine::ui::GroupState::Of(*object).alpha : 0.0f;
    return onScreen && alpha > 0.05f;
}

struct Expected {
    const char* piece;
    bool inTerms, inMenu, inCountdown, inRun, afterTheWreck;
};

class HudStates : public uitest::InterfaceFixture {
protected:
    void Check(const char* moment, bool Expected::*when) {
        for (const Expected& e : {Expected{"ScoreBlock", false, false, false, true, false},
                                  Expected{"SpeedBlock", false, false, false, true, false},
                                  Expected{"PauseButton", false, true, false, true, false},
                                  Expected{"KeysHint", false, false, false, true, false},
                                  Expected{"BoostBar", false, false, false, false, false}}) {
            EXPECT_EQ(Seen(e.piece), e.*when) << e.piece << " " << moment;
        }
    }
};

TEST_F(HudStates, HudPiecesShowWithTheRunOnly) {
    StartGame();
    ASSERT_TRUE(RunUntil(State::TOS, 4.0f));
    runtime.RunFrames(30);
    Check("behind the terms", &Expected::inTerms);
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    runtime.RunFrames(30);
    Check("behind the menu", &Expected::inMenu);

    // The menu's pause button opens the pause panel; the menu stays the menu.
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_NE(FindActive("PausePanel"), nullptr) << "the pause panel is reached from the menu";
    EXPECT_EQ(State(), State::MainMenu);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(FindActive("PausePanel"), nullptr);
    EXPECT_EQ(State(), State::MainMenu);

    ASSERT_TRUE(Click("StartButton"));
    runtime.RunFrames(20);
    ASSERT_EQ(State(), State::StartCountdown);
    RunSeconds(0.5f);  // the menu's pause button has faded out
    Check("in the countdown", &Expected::inCountdown);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    RunSeconds(1.0f);
    Check("in the run", &Expected::inRun);
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(State(), State::Pause) << "the pause button works in the run";
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(State(), State::Running);

    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    RunSeconds(0.5f);  // the wreck, before the camera turns to it
    EXPECT_FALSE(Seen("PauseButton")) << "nothing is left to pause once the car is dead";
    EXPECT_TRUE(Seen("ScoreBlock")) << "the score stays until the camera turns to the wreck";
    RunSeconds(1.5f);  // the camera has turned to the wreck
    Check("after the wreck", &Expected::afterTheWreck);
}

// The run's hint names the keys of a player on the keyboard and the pause button of one on
// the controller, following whichever was used last.
TEST_F(HudStates, TheKeysHintNamesTheDeviceInUse) {
    std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    runtime.RunFrames(30);
    const auto hint = [] {
        engine::GameObject* hud = FindActive("HUD");
        engine::GameObject* object = hud ? FindIn(hud, "KeysHint") : nullptr;
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string("(no hint)");
    };
    const auto pressPad = [&](engine::ControllerButton button) {
        input->InjectControllerButton(button, true);
        runtime.Frame();
        input->InjectControllerButton(button, false);
        runtime.Frame();
    };
    pressPad(engine::ControllerButton::A);  // the menu's start, on the pad
    ASSERT_TRUE(RunUntil(State::Running, 6.0f));
    runtime.RunFrames(2);
    EXPECT_EQ(hint(), "START PAUSE");
    Press(engine::KeyCode::W);
    runtime.RunFrames(2);
    EXPECT_EQ(hint(), "ESCAPE PAUSE   R RESTART");
    pressPad(engine::ControllerButton::B);
    runtime.RunFrames(2);
    EXPECT_EQ(hint(), "START PAUSE");
}

}  // namespace
