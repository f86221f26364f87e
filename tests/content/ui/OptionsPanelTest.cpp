// The options panel played by keys and by a controller: it opens from the main menu and
// the pause panel, every setting changes and is saved, back closes it, and reopened it
// shows what was set; rebinding listens for the next key or button, swaps conflicts,
// refuses the menus' keys and silences the key being bound.
// STUNTCAR_OPTIONS_PICTURES=DIR writes a picture of each page there (to look at), in the
// language STUNTCAR_OPTIONS_LANGUAGE names ("de", ...; English without it).

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "InterfaceFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/services/GameControls.h"
#include "game/services/GameOptions.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/ui/OptionsPanelHandler.h"

namespace {

using State = GameManager::GameStates;
using Tarnwick::ControlBindings;
using Tarnwick::GameOptions;
using Tarnwick::UI::OptionsPanelHandler;
using uitest::FindActive;
using uitest::FindIn;
using Action = ControlBindings::Action;
using Setting = OptionsPanelHandler::Setting;

nlohmann::json SavedOptions(const testsupport::TempFolder& folder) {
    return nlohmann::json::parse(std::ifstream(folder / "preferences.json")).at("options");
}

class OptionsPanel : public uitest::InterfaceFixture {
protected:
    explicit OptionsPanel(bool pictures = false) : InterfaceFixture(engine::RuntimePlatform::LinuxPlayer, pictures) {}

    void ToMainMenu() {
        std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
        StartGame();
        ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
        runtime.RunFrames(30);
    }

    // Focuses the control the way the arrows would end on it, then confirms it with the
    // keyboard's Enter or the controller's A.
    void Confirm(engine::GameObject* control, bool controller = false) {
        ASSERT_NE(control, nullptr);
        engine::ui::FocusNavigator::current()->Select(control);
        if (controller) {
            PressPad(engine::ControllerButton::A);
        } else {
            Press(engine::KeyCode::Return);
        }
    }
    void Back(bool controller) {
        if (!controller) return Press(engine::KeyCode::Escape);
        PressPad(engine::ControllerButton::B);
    }
    // Presses and releases a controller button over two frames.
    void PressPad(engine::ControllerButton button) {
        input->InjectControllerButton(button, true);
        runtime.Frame();
        input->InjectControllerButton(button, false);
        runtime.Frame();
    }

    engine::GameObject* Panel() { return FindActive("OptionsPanel"); }
    OptionsPanelHandler* Handler() {
        engine::GameObject* panel = Panel();
        return panel ? panel->GetComponent<OptionsPanelHandler>() : nullptr;
    }
    engine::GameObject* Arrow(Setting setting, bool more) {
        engine::GameObject* row = FindIn(Panel(), "Row_" + std::to_string(static_cast<int>(setting)));
        return FindIn(row, more ? "More" : "Less");
    }
    std::string Shown(Setting setting) {
        engine::GameObject* row = FindIn(Panel(), "Row_" + std::to_string(static_cast<int>(setting)));
        return FindIn(row, "Value")->GetComponent<engine::ui::Text>()->text();
    }
    void Tab(int page, bool controller = false) {
        Confirm(FindIn(Panel(), "Tab_" + std::to_string(page)), controller);
    }
    engine::ui::Text* BindingText(Action action, int column) {
        const std::string name = std::string(ControlBindings::ActionName(action)) + "_" + std::to_string(column);
        return FindIn(FindIn(Panel(), name), "Label")->GetComponent<engine::ui::Text>();
    }
    engine::GameObject* BindingButton(Action action, int column) {
        return FindIn(Panel(), std::string(ControlBindings::ActionName(action)) + "_" + std::to_string(column));
    }
    std::string Message() { return FindIn(Panel(), "Message")->GetComponent<engine::ui::Text>()->text(); }
};

class OptionsPanelFlow : public OptionsPanel, public ::testing::WithParamInterface<bool> {};

// Open (down to OPTIONS, confirm), one step of every setting, back,
// reopen: each value stayed, on the panel, in the engine and in preferences.json.
TEST_P(OptionsPanelFlow, EverySettingChangesIsSavedAndStaysAfterReopening) {
    const bool controller = GetParam();
    ToMainMenu();
    // OPTIONS is the first step down from START.
    if (controller) {
        PressPad(engine::ControllerButton::DPadDown);
    } else {
        Press(engine::KeyCode::DownArrow);
    }
    ASSERT_EQ(engine::ui::FocusNavigator::current()->selected()->name(), "OptionsButton");
    Confirm(engine::ui::FocusNavigator::current()->selected(), controller);
    runtime.RunFrames(20);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(State(), State::MainMenu);

    // Page by page: sound, picture, controller (the keys have tests of their own).
    Tab(0, controller);
    Confirm(Arrow(Setting::MasterVolume, false), controller);
    Confirm(Arrow(Setting::MusicVolume, false), controller);
    Confirm(Arrow(Setting::MusicVolume, false), controller);
    Confirm(Arrow(Setting::EffectsVolume, false), controller);
    Confirm(Arrow(Setting::Sound, true), controller);
    Tab(1, controller);
    Confirm(Arrow(Setting::FrameCap, true), controller);      // none -> 30
    Confirm(Arrow(Setting::VSync, true), controller);
    Confirm(Arrow(Setting::ResolutionScale, false), controller);
    Confirm(Arrow(Setting::Shadows, false), controller);      // high -> low
    Confirm(Arrow(Setting::ScreenEffects, true), controller);
    Tab(3, controller);
    Confirm(Arrow(Setting::Vibration, true), controller);
    Confirm(Arrow(Setting::StickDeadZone, true), controller);

    const GameOptions& o = GameOptions::Current();
    EXPECT_EQ(o.MasterVolume, 90);
    EXPECT_EQ(o.MusicVolume, 80);
    EXPECT_EQ(o.EffectsVolume, 90);
    EXPECT_FALSE(GameManager::Instance()->GameSettings.AudioEnable);
    EXPECT_EQ(o.FrameCap, 30);
    EXPECT_FALSE(o.VSync);
    EXPECT_EQ(o.ResolutionScale, 95);
    EXPECT_EQ(o.Shadows, engine::ShadowQuality::Low);
    EXPECT_FALSE(o.ScreenEffects);
    EXPECT_EQ(o.PicturePreset, GameOptions::Preset::Custom);
    EXPECT_FALSE(o.Vibration);
    EXPECT_EQ(o.StickDeadZone, 24);
    // Applied at once: the engine has them.
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);  // the sound switch is off
    EXPECT_FLOAT_EQ(engine::AudioMixer::volume(engine::AudioMixerGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(engine::RenderQuality::current().resolutionScale, 0.95f);
    EXPECT_EQ(engine::RenderQuality::current().shadows, engine::ShadowQuality::Low);
    EXPECT_FALSE(engine::RenderQuality::current().screenEffects);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(input->stickDeadZone(), 0.24f);
    const nlohmann::json saved = SavedOptions(folder);
    EXPECT_EQ(saved.at("MusicVolume"), 80);
    EXPECT_EQ(saved.at("Shadows"), "low");
    EXPECT_EQ(saved.at("StickDeadZone"), 24);

    Back(controller);
    runtime.RunFrames(5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(FindActive("MainPanel"), nullptr);

    // Back in the menu the focus is where it was; open again and read what is shown.
    Confirm(FindActive("OptionsButton"), controller);
    runtime.RunFrames(20);
    ASSERT_NE(Panel(), nullptr);
    Tab(0, controller);
    EXPECT_EQ(Shown(Setting::MusicVolume), "80 %");
    EXPECT_EQ(Shown(Setting::Sound), "OFF");
    Tab(1, controller);
    EXPECT_EQ(Shown(Setting::FrameCap), "30");
    EXPECT_EQ(Shown(Setting::Shadows), "LOW");
    EXPECT_EQ(Shown(Setting::Preset), "CUSTOM");
    Tab(3, controller);
    EXPECT_EQ(Shown(Setting::StickDeadZone), "24 %");

    // A new scene (the next run) reads the same options from the file.
    GameOptions::Current() = GameOptions();
    GameOptions::Load();
    EXPECT_EQ(GameOptions::Current().MusicVolume, 80);
    EXPECT_EQ(GameOptions::Current().Shadows, engine::ShadowQuality::Low);
}

INSTANTIATE_TEST_SUITE_P(ByKeysAndByController, OptionsPanelFlow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Controller" : "Keys"; });

TEST_F(OptionsPanel, OpensOverThePausePanelAndClosesWithIt) {
    ToMainMenu();
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(State(), State::Pause);
    Confirm(FindActive("OptionsButton"));
    runtime.RunFrames(10);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(State(), State::Pause);
    // Its back key returns to the pause panel, which resumes with its own.
    Press(engine::KeyCode::Escape);
    runtime.RunFrames(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(State(), State::Pause);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(State(), State::Running);
}

TEST_F(OptionsPanel, ABoundKeyListensSwapsRefusesAndResets) {
    ToMainMenu();
    Confirm(FindActive("OptionsButton"));
    runtime.RunFrames(10);
    Tab(2);
    EXPECT_EQ(BindingText(Action::SteerLeft, 0)->text(), "Left");
    EXPECT_EQ(BindingText(Action::Restart, 0)->text(), "R");
    EXPECT_EQ(BindingText(Action::Accelerate, 2)->text(), "Right trigger");

    // Listen, then Q: steering left is Q, and the axis follows it.
    Confirm(BindingButton(Action::SteerLeft, 0));
    EXPECT_TRUE(Handler()->listening());
    EXPECT_EQ(BindingText(Action::SteerLeft, 0)->text(), "...");
    Press(engine::KeyCode::Q);
    EXPECT_FALSE(Handler()->listening());
    EXPECT_EQ(GameOptions::Current().Controls.Key(Action::SteerLeft, 0), engine::KeyCode::Q);
    EXPECT_EQ(BindingText(Action::SteerLeft, 0)->text(), "Q");
    EXPECT_EQ(Message(), "Q SET FOR STEER LEFT");
    input->InjectKey(engine::KeyCode::Q, true);
    runtime.Frame();
    EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), -1.0f);
    input->InjectKey(engine::KeyCode::Q, false);
    runtime.Frame();

    // R is restart's: binding it to steering left swaps, restart gets Q; nothing restarts
    // and the focus did not move on the key.
    engine::GameObject* focused = BindingButton(Action::SteerLeft, 0);
    Confirm(focused);
    Press(engine::KeyCode::R);
    EXPECT_EQ(State(), State::MainMenu);
    EXPECT_EQ(GameOptions::Current().Controls.Key(Action::SteerLeft, 0), engine::KeyCode::R);
    EXPECT_EQ(GameOptions::Current().Controls.Key(Action::Restart, 0), engine::KeyCode::Q);
    EXPECT_EQ(Message(), "R MOVED HERE FROM RESTART");
    EXPECT_EQ(engine::ui::FocusNavigator::current()->selected(), focused);

    // Enter belongs to the menus: refused, nothing changes, and the panel stays open.
    Confirm(BindingButton(Action::Pause, 0));
    Press(engine::KeyCode::Return);
    EXPECT_EQ(GameOptions::Current().Controls.Key(Action::Pause, 0), engine::KeyCode::Escape);
    EXPECT_EQ(Message(), "Return IS KEPT FOR THE MENUS");
    EXPECT_NE(Panel(), nullptr);

    // The controller column listens for a button; A is the menus' too.
    Confirm(BindingButton(Action::Restart, 2));
    PressPad(engine::ControllerButton::Y);
    EXPECT_EQ(GameOptions::Current().Controls.Pad(Action::Restart), engine::ControllerInput::Y);

    // Five seconds of nothing give up.
    Confirm(BindingButton(Action::Brake, 1));
    runtime.RunFor(OptionsPanelHandler::kListenSeconds + 0.5f);
    EXPECT_FALSE(Handler()->listening());
    EXPECT_EQ(Message(), "NOT CHANGED");

    Confirm(FindIn(Panel(), "ResetButton"));
    EXPECT_EQ(GameOptions::Current().Controls, ControlBindings::Defaults());
    EXPECT_EQ(BindingText(Action::SteerLeft, 0)->text(), "Left");
    EXPECT_EQ(SavedOptions(folder).at("Controls"), ControlBindings::Defaults().ToJson());
}

// The mouse (or a finger) works the panel too: a press on a volume's slider sets it
// there (heard at once, saved once the slider rests, and saved when the panel closes
// straight after), the arrows and the tabs take clicks.
TEST_F(OptionsPanel, ThePointerSetsAVolumeOnItsSliderAndClicksTheArrows) {
    ToMainMenu();
    ASSERT_TRUE(Click("OptionsButton"));
    runtime.RunFrames(10);
    const auto savedMusic = [&]() -> int {
        std::ifstream file(folder / "preferences.json");
        if (!file) return -1;
        return nlohmann::json::parse(file).value("options", nlohmann::json::object()).value("MusicVolume", -1);
    };
    const int before = savedMusic();
    engine::GameObject* row = FindIn(Panel(), "Row_" + std::to_string(static_cast<int>(Setting::MusicVolume)));
    engine::GameObject* slider = FindIn(row, "Slider");
    const engine::ScreenRect r = engine::ui::RectTransform::Ensure(slider)->screenRect();
    const auto along = [&](float share) { return engine::Vector2{r.x + r.width * share, r.y + r.height * 0.5f}; };
    ASSERT_TRUE(ClickAt(along(0.25f)));
    EXPECT_NEAR(GameOptions::Current().MusicVolume, 25, 4);
    EXPECT_FLOAT_EQ(engine::AudioMixer::volume(engine::AudioMixerGroup::Music),
                    GameOptions::Current().MusicVolume / 100.0f);
    EXPECT_EQ(savedMusic(), before) << "a slider still moving is not saved at every step";
    runtime.RunFor(OptionsPanelHandler::kSliderRestSeconds + 0.1f);
    EXPECT_EQ(savedMusic(), GameOptions::Current().MusicVolume) << "a resting slider is saved";

    ASSERT_TRUE(ClickAt(along(0.75f)));
    const int moved = GameOptions::Current().MusicVolume;
    EXPECT_NEAR(moved, 75, 4);
    ASSERT_TRUE(Click("BackButton", Panel()));  // closed before the slider rests
    runtime.RunFrames(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(savedMusic(), moved) << "closing the panel saves the slider's value";

    ASSERT_TRUE(Click("OptionsButton"));
    runtime.RunFrames(10);
    ASSERT_TRUE(Click("Tab_1"));
    ASSERT_TRUE(ClickAt(Centre(*Arrow(Setting::Shadows, false))));
    EXPECT_EQ(GameOptions::Current().Shadows, engine::ShadowQuality::Low);
    ASSERT_TRUE(Click("BackButton", Panel()));
    runtime.RunFrames(2);
    EXPECT_EQ(Panel(), nullptr);
}

// The run reads the rebound keys: P pauses instead of Escape, and the controller shakes
// on a landing and the wreck while vibration is on.
TEST_F(OptionsPanel, TheRunUsesTheReboundPauseKeyAndRumblesWhileVibrationIsOn) {
    ToMainMenu();
    GameOptions::Current().Controls.AssignKey(Action::Pause, 0, engine::KeyCode::P);
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(State(), State::Running) << "Escape is no longer the pause key";
    Press(engine::KeyCode::P);
    EXPECT_EQ(State(), State::Pause);
    Press(engine::KeyCode::Escape);  // the pause panel's own back key resumes
    ASSERT_EQ(State(), State::Running);

    using Tarnwick::Messages::WheelsOffGroundMessage;
    using Tarnwick::Messages::WheelsOffGroundMessageBody;
    using Tarnwick::Common;
    auto jump = [&] {
        GameManager& manager = *GameManager::Instance();
        manager.Messenger().Publish(WheelsOffGroundMessage(
            &manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllStart, {0.0f, 1.0f, 0.0f})));
        runtime.RunFor(0.8f);
        manager.Messenger().Publish(WheelsOffGroundMessage(
            &manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllEnd, {0.0f, 0.0f, 0.0f})));
    };
    const std::size_t before = input->rumbleRequests().size();
    jump();
    ASSERT_EQ(input->rumbleRequests().size(), before + 1);
    EXPECT_GT(input->rumbleRequests().back().lowFrequency, 0.3f);
    GameOptions::Current().Vibration = false;
    jump();
    EXPECT_EQ(input->rumbleRequests().size(), before + 1) << "vibration off";
    GameOptions::Current().Vibration = true;
    Press(engine::KeyCode::R);  // the wreck: the parts go, then the car
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    EXPECT_FLOAT_EQ(input->rumbleRequests().back().lowFrequency, 1.0f);
}

// A picture of each page for a person to look at (not compared).
class OptionsPictures : public OptionsPanel {
protected:
    OptionsPictures() : OptionsPanel(true) {}
};

// F11 and Alt+Enter switch the window's mode (the offscreen driver keeps the flag) and
// save the choice; Alt+Enter does not also press the focused button.
TEST_F(OptionsPictures, FullScreenKeysSwitchTheWindowAndSaveTheChoice) {
    ASSERT_NE(render, nullptr) << renderError;
    ToMainMenu();
    ASSERT_FALSE(render->window()->fullscreen());
    Press(engine::KeyCode::F11);
    EXPECT_TRUE(render->window()->fullscreen());
    EXPECT_TRUE(GameOptions::Current().FullScreen);
    EXPECT_EQ(SavedOptions(folder).at("FullScreen"), true);
    input->InjectKey(engine::KeyCode::LeftAlt, true);
    Press(engine::KeyCode::Return);
    input->InjectKey(engine::KeyCode::LeftAlt, false);
    runtime.Frame();
    EXPECT_FALSE(render->window()->fullscreen());
    EXPECT_EQ(SavedOptions(folder).at("FullScreen"), false);
    EXPECT_EQ(State(), State::MainMenu) << "START was not pressed";
}

TEST_F(OptionsPictures, EveryPage) {
    const char* dir = std::getenv("STUNTCAR_OPTIONS_PICTURES");
    if (!dir) GTEST_SKIP() << "set STUNTCAR_OPTIONS_PICTURES=DIR to write the pictures";
    ASSERT_NE(render, nullptr) << renderError;
    ToMainMenu();
    if (const char* language = std::getenv("STUNTCAR_OPTIONS_LANGUAGE")) {
        ASSERT_TRUE(Click(std::string("Language_") + language));
    }
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(std::string(dir) + "/options_menu.png", render->lastFrame(), error)) << error;
    Confirm(FindActive("OptionsButton"));
    runtime.RunFrames(30);
    for (int page = 0; page < 5; ++page) {
        Tab(page);
        runtime.RunFrames(3);
        const std::string path = std::string(dir) + "/options_page" + std::to_string(page) + ".png";
        ASSERT_TRUE(engine::PngFile::Write(path, render->lastFrame(), error)) << error;
    }
    Tab(2);
    Confirm(BindingButton(Action::SteerLeft, 0));
    runtime.RunFrames(2);
    ASSERT_TRUE(engine::PngFile::Write(std::string(dir) + "/options_listening.png", render->lastFrame(), error));
}

}  // namespace
