// The panels' own controls: the sound buttons, the links in texts, the steering
// buttons of the phones.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "InterfaceFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Common.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/AudioButton.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseAudioButton.h"
#include "game/ui/PauseMenu.h"
#include "game/vehicle/VehicleController.h"

namespace {

using State = GameManager::GameStates;
using Turn = Tarnwick::Common::ButtonType;
using uitest::FindActive;
using uitest::FindIn;

// Drives the game's interface with clicks, key presses and touches, then reads the result back
// from components, the saved settings, the listener's volume, the log and the car's steering. The
// settings file has to be written before the game starts: with the terms accepted the game goes on
// to the main menu, and the link test leaves the file out so that it stops at the terms. The phone
// tests build the same fixture for Android and go on into a run, where each touch is followed by
// one frame before the steering is read.
void AcceptTerms(const testsupport::TempFolder& folder, bool audio = true) {
    std::ofstream(folder / "gamesettings.json")
        << nlohmann::json{{"AudioEnable", audio}, {"RunCount", 0}, {"TOSAccepted", true}}.dump();
}

// Parses the file afresh on each call, so it shows what a click wrote to disk and not just what
// changed in memory. A missing file or key throws, so a lost save can't pass for "sound off".
bool SavedAudio(const testsupport::TempFolder& folder) {
    return nlohmann::json::parse(std::ifstream(folder / "gamesettings.json")).at("AudioEnable").get<bool>();
}

class Panels : public uitest::InterfaceFixture {};

// The setting goes from on to off in the menu, then to on and off again in the pause panel, so
// both buttons are seen working on the same stored value.
TEST_F(Panels, SoundButtonsFlipSaveAndShowTheSetting) {
    AcceptTerms(folder);
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    runtime.RunFrames(30);
    engine::GameObject* menuPanel = GameManager::Instance() ? FindActive("MainPanel") : nullptr;
    ASSERT_NE(menuPanel, nullptr);
    engine::GameObject* menuSound = FindIn(menuPanel, "SoundButton");
    auto* icon = menuSound->GetComponent<engine::ui::Image>();
    auto* audio = menuSound->GetComponent<AudioButton>();
    // The starting point: the settings were written with the sound on. Without this check an icon
    // stuck on the muted picture would pass the one after the click.
    EXPECT_EQ(icon->sprite(), audio->AudioOnNormal);

    ASSERT_TRUE(Click("SoundButton", menuPanel));
    // One click has to reach four places that could drift apart: the setting in memory, the file,
    // the listener's volume and the icon.
    EXPECT_FALSE(GameManager::Instance()->GameSettings.AudioEnable);
    EXPECT_FALSE(SavedAudio(folder));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(icon->sprite(), audio->AudioMutedNormal);

    // The pause panel of the run reads "OFF" at once; its icon follows from the first click.
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(State(), State::Pause);
    engine::GameObject* pausePanel = FindActive("PausePanel");
    ASSERT_NE(pausePanel, nullptr);
    runtime.RunFrames(2);
    // Label and icon are looked up once and read again after each click, so the same objects must
    // go on serving the panel while it is open.
    auto* label = FindIn(pausePanel, "AudioLabel")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), "SOUND OFF");
    auto* pauseSound = FindIn(pausePanel, "SoundButton")->GetComponent<PauseAudioButton>();
    auto* pauseIcon = FindIn(pausePanel, "AudioIcon")->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(Click("SoundButton", pausePanel));
    runtime.RunFrames(1);
    EXPECT_TRUE(GameManager::Instance()->GameSettings.AudioEnable);
    EXPECT_TRUE(SavedAudio(folder));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(label->text(), "SOUND ON");
    EXPECT_EQ(pauseIcon->sprite(), pauseSound->AudioOn);
    // Back to off, so the pause button is seen going both ways and the icon shows each of its two
    // pictures.
    ASSERT_TRUE(Click("SoundButton", pausePanel));
    runtime.RunFrames(1);
    EXPECT_EQ(label->text(), "SOUND OFF");
    EXPECT_EQ(pauseIcon->sprite(), pauseSound->AudioMute);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);

    ASSERT_TRUE(Click("ResumeButton", pausePanel));
    EXPECT_EQ(State(), State::Running);
    EXPECT_EQ(FindActive("PausePanel"), nullptr);
}

// A point of the text's link `index` on screen, found by asking the text.
bool LinkPoint(const engine::ui::Text& text, engine::GameObject& object, int index, engine::Vector2& at) {
    // Probes the text's rectangle every 3 pixels: 300 by 60 from the origin takes at most 100 x 20
    // = 2000 questions. A link thinner than the step could slip between the probes. `at` is
    // written only on a hit, so callers check the result before they use it.
    const engine::ScreenRect r = engine::ui::RectTransform::Ensure(&object)->screenRect();
    for (float y = r.y; y < r.y + r.height; y += 3.0f) {
        for (float x = r.x; x < r.x + r.width; x += 3.0f) {
            // The first hit ends the search, so the point lies near the edge where the scan meets
            // the link, not in its middle.
            if (text.FindIntersectingLink({x, y}) == index) {
                at = {x, y};
                return true;
            }
        }
    }
    return false;
}

// The browser is switched off here, so the log's last line tells what became of a click: an
// address that would have been opened, or a refusal.
TEST_F(Panels, ALinkClickOpensOnlyWebAddresses) {
    StartGame();
    ASSERT_TRUE(RunUntil(State::TOS, 5.0f));
    engine::GameObject* body = FindIn(FindActive("TermsPanel"), "Body");
    ASSERT_NE(body, nullptr);
    auto* text = body->GetComponent<engine::ui::Text>();
    ASSERT_EQ(text->linkCount(), 2);
    engine::Vector2 at;
    ASSERT_TRUE(LinkPoint(*text, *body, 0, at));
    ASSERT_TRUE(ClickAt(at));
    EXPECT_EQ(engine::services::Log::LastLine(),
              "web page not opened (browser switched off): " + Tarnwick::Common::URL_PRIVACY);

    // A text whose link is not a web address: refused, and the terms stay.
    engine::services::Log::SetQuiet(true);
    // With the localizer off, the text set next is the one still standing when the click lands.
    body->GetComponent<Tarnwick::Localization::TextLocalizer>()->SetEnabled(false);
    text->SetText("<link=\"file:///etc/passwd\">read me</link>");
    runtime.Frame();
    ASSERT_TRUE(LinkPoint(*text, *body, 0, at));
    // Counted right before the click, so the check below sees just what this click logs: from 3
    // errors to 4, say.
    const auto errors = engine::services::Log::GetCounts().error;
    ASSERT_TRUE(ClickAt(at));
    engine::services::Log::SetQuiet(false);
    EXPECT_EQ(engine::services::Log::GetCounts().error, errors + 1);
    EXPECT_NE(engine::services::Log::LastLine().find("refused to open web page"), std::string::npos);
    EXPECT_EQ(State(), State::TOS);
}

TEST_F(Panels, ALanguageToggleSwitchesTheLanguageOfTheTexts) {
    AcceptTerms(folder);
    auto& localization = engine::services::Localization::Instance();
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    // After the scene has loaded the game's catalogues, which would replace it.
    localization.SetTable("de", {{"START", "LOS"}});
    runtime.RunFrames(30);
    auto* start = FindIn(FindActive("StartButton"), "Label")->GetComponent<engine::ui::Text>();
    // Adding a German table alone must not change the label; the language is still the one the
    // game started with.
    EXPECT_EQ(start->text(), "START");
    ASSERT_TRUE(Click("Language_de"));
    // Asserted and not just expected, because the next line dereferences the optional.
    ASSERT_TRUE(localization.SelectedLocale().has_value());
    EXPECT_EQ(localization.SelectedLocale()->code, "de");
    EXPECT_EQ(start->text(), "LOS");
    // The one that is on stays on: clicking it again changes nothing.
    ASSERT_TRUE(Click("Language_de"));
    EXPECT_EQ(localization.SelectedLocale()->code, "de");
    ASSERT_TRUE(Click("Language_en"));
    EXPECT_EQ(start->text(), "START");
}

// The counterpart of the phone tests. FindActive gives null here, so no steering button can be
// seen or clicked, while the quit button is there.
TEST_F(Panels, TheDesktopHasNoSteeringButtons) {
    AcceptTerms(folder);
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    EXPECT_EQ(FindActive("SteerLeft"), nullptr);
    EXPECT_EQ(FindActive("SteerRight"), nullptr);
    EXPECT_NE(FindActive("QuitButton"), nullptr);
}

// Runs the interface as Android and adds the steps its tests share: getting into a run, touching a
// button, and reading which way the car steers.
class PhonePanels : public uitest::InterfaceFixture {
protected:
    PhonePanels() : InterfaceFixture(engine::RuntimePlatform::Android) {}

    // Stays void because the ASSERT macros return from the function they stand in without a value.
    void StartRun() {
        AcceptTerms(folder);
        StartGame();
        ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
        runtime.RunFrames(30);
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    }
    // Asks for the current car on each call instead of keeping a pointer. It needs a run with a
    // car in it, since nothing here checks for null.
    Turn Steering() const {
        engine::GameObject* car = GameManager::Instance()->currentPlayerCar();
        return car->GetComponent<Tarnwick::Vehicle::VehicleController>()->TurnWheelState;
    }
    // The point is the button's centre plus the offset, and one frame then lets the game take the
    // touch in. The button must be active for every phase, Ended included, because its position is
    // read each time. Touches with the same finger number belong to one press; two thumbs need two
    // numbers.
    void Touch(const std::string& name, engine::TouchPhase phase, engine::Vector2 offset = {0.0f, 0.0f}, int finger = 0) {
        input->InjectTouch(finger, phase, Centre(*FindActive(name)) + offset);
        runtime.Frame();
    }
};

// Two thumbs: the button pressed last steers, and letting it go hands the steering back to
// the thumb still on the other button; straight only once both are off.
TEST_F(PhonePanels, WithBothButtonsHeldTheOneStillHeldSteersWhenTheOtherLetsGo) {
    StartRun();
    Touch("SteerLeft", engine::TouchPhase::Began, {}, 0);
    Touch("SteerRight", engine::TouchPhase::Began, {}, 1);
    EXPECT_EQ(Steering(), Turn::Right);
    Touch("SteerRight", engine::TouchPhase::Ended, {}, 1);
    EXPECT_EQ(Steering(), Turn::Left);
    Touch("SteerLeft", engine::TouchPhase::Ended, {}, 0);
    EXPECT_EQ(Steering(), Turn::None);
}

TEST_F(PhonePanels, SteeringButtonsSteerWhileHeld) {
    StartRun();
    EXPECT_EQ(FindActive("QuitButton"), nullptr);
    Touch("SteerLeft", engine::TouchPhase::Began);
    EXPECT_EQ(Steering(), Turn::Left);
    // No touch is injected during these frames, so the steering has to last by itself until the
    // finger moves or lifts.
    runtime.RunFrames(20);
    EXPECT_EQ(Steering(), Turn::Left);
    Touch("SteerLeft", engine::TouchPhase::Ended);
    EXPECT_EQ(Steering(), Turn::None);
    // Sliding the finger off the button straightens the wheels too.
    Touch("SteerRight", engine::TouchPhase::Began);
    EXPECT_EQ(Steering(), Turn::Right);
    // Still finger 0, now 400 pixels from the button's centre: the touch goes on, but no longer on
    // the button.
    Touch("SteerRight", engine::TouchPhase::Moved, {0.0f, -400.0f});
    EXPECT_EQ(Steering(), Turn::None);
    Touch("SteerRight", engine::TouchPhase::Ended, {0.0f, -400.0f});
}

TEST_F(PhonePanels, ASteeringButtonLetGoDuringThePauseIsLetGoAfterIt) {
    StartRun();
    Touch("SteerLeft", engine::TouchPhase::Began);
    ASSERT_EQ(Steering(), Turn::Left);
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(State(), State::Pause);
    Touch("SteerLeft", engine::TouchPhase::Ended);
    EXPECT_EQ(Steering(), Turn::Left) << "nothing steers while paused";
    Press(engine::KeyCode::Return);  // resume, focused
    ASSERT_EQ(State(), State::Running);
    // The release made during the pause takes effect only once the run goes on, so a running frame
    // must pass before the wheels are read.
    runtime.Frame();
    EXPECT_EQ(Steering(), Turn::None);

    // A finger held through the pause lost the button to the pause panel over it: the
    // car goes straight after the resume until a button is pressed again.
    Touch("SteerRight", engine::TouchPhase::Began);
    ASSERT_EQ(Steering(), Turn::Right);
    Press(engine::KeyCode::Escape);
    Press(engine::KeyCode::Return);
    runtime.Frame();
    EXPECT_EQ(Steering(), Turn::None);
    // The finger has to lift before it can begin a new press.
    Touch("SteerRight", engine::TouchPhase::Ended);
    Touch("SteerRight", engine::TouchPhase::Began);
    EXPECT_EQ(Steering(), Turn::Right);
}

}  // namespace
