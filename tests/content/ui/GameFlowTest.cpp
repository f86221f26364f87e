// The whole interface flow of "GameScene" played with the keys and the mouse: title,
// terms, menu, countdown, run, pause, restart, end screen and the next run.

#include <fstream>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/ui/BackgrounMusicManager.h"
#include "engine/ui/FocusNavigator.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/tricks/TrickAroundLoopRoll.h"
#include "engine/core/Transform.h"

namespace {

using State = GameManager::GameStates;
using uitest::FindActive;

// Gives a readable name even when there is no navigator or nothing is selected, so a failed
// comparison prints "(none)" instead of crashing on null.
std::string Focused() {
    engine::ui::FocusNavigator* focus = engine::ui::FocusNavigator::current();
    engine::GameObject* selected = focus ? focus->selected() : nullptr;
    return selected ? selected->name() : std::string("(none)");
}

// The tests play the scene through injected keys, clicks and window events, and read the result
// from the manager's state, the active panels and the focus. The fixture's folder holds no
// settings at first, so a test that does not call AcceptTermsOnDisk meets the terms before the
// menu.
class GameFlow : public uitest::InterfaceFixture {
protected:
    // Has to run before StartGame, so the file is there when the game first looks for its
    // settings. The temporary stream is closed at the end of the statement, which puts the text on
    // disk.
    void AcceptTermsOnDisk() {
        std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
    }
};

TEST_F(GameFlow, EnterWalksFromTheTitleThroughARunToTheNextOne) {
    StartGame();
    runtime.RunFrames(10);
    EXPECT_NE(FindActive("TitleCanvas"), nullptr);
    // The call finds the fixture's State() method, while State before :: finds the enum alias,
    // since that lookup skips functions. None is also what the method returns when there is no
    // manager.
    EXPECT_EQ(State(), State::None);

    // First start: the terms, with accept focused.
    ASSERT_TRUE(RunUntil(State::TOS, 4.0f));
    ASSERT_NE(FindActive("TermsPanel"), nullptr);
    EXPECT_EQ(FindActive("MainPanel"), nullptr);
    EXPECT_EQ(Focused(), "AcceptButton");
    Press(engine::KeyCode::Return);

    // Accepting saves the consent and starts the scene again, now into the menu.
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    // The manager is asked for again through Instance(), because the scene has been loaded anew
    // since the terms.
    EXPECT_TRUE(GameManager::Instance()->GameSettings.TOSAccepted);
    // Kept to the end of the test: the same pointer must come back after the next reload, which
    // shows that the music object was not replaced.
    Tarnwick::BackgrounMusicManager* music = Tarnwick::BackgrounMusicManager::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->audioSource, nullptr);
    EXPECT_TRUE(music->audioSource->isPlaying()) << "the menu plays the music";
    EXPECT_EQ(FindActive("TermsPanel"), nullptr);
    EXPECT_EQ(Focused(), "StartButton");
    Press(engine::KeyCode::Return);
    // Press has run two frames, key down and key up, and the countdown must have begun within
    // them.
    EXPECT_EQ(State(), State::StartCountdown);
    EXPECT_EQ(FindActive("MainPanel"), nullptr);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    EXPECT_EQ(FindActive("CountdownPanel"), nullptr);

    // Escape pauses: game time stands still; Enter on the focused resume goes on.
    RunSeconds(0.5f);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(State(), State::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_NE(FindActive("PausePanel"), nullptr);
    EXPECT_EQ(Focused(), "ResumeButton");
    // Compared for exact equality below: at time scale 0 not even a rounding error may be added to
    // the clock.
    const float paused = engine::Time::time();
    RunSeconds(1.0f);
    EXPECT_EQ(engine::Time::time(), paused);
    Press(engine::KeyCode::Return);
    EXPECT_EQ(State(), State::Running);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(FindActive("PausePanel"), nullptr);
    RunSeconds(0.5f);
    // Half a second was run; asking for 0.4 leaves room for how the time divides into frames.
    EXPECT_GT(engine::Time::time(), paused + 0.4f);

    // R ends the run at once; the end screen follows with continue focused.
    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    // The end screen does not come with the death itself, so it is given two seconds to appear.
    RunSeconds(2.0f);
    ASSERT_NE(FindActive("GameEndScreen"), nullptr);
    EXPECT_EQ(Focused(), "ContinueButton");
    Press(engine::KeyCode::Return);

    // The next run starts from the title, straight into the menu this time.
    runtime.RunFrames(10);
    EXPECT_EQ(FindActive("GameEndScreen"), nullptr);
    EXPECT_NE(FindActive("TitleCanvas"), nullptr);
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    // The consent came from the file saved earlier in this test, as nothing was written by hand
    // here.
    EXPECT_EQ(FindActive("TermsPanel"), nullptr);
    // The same music went on through the reload.
    EXPECT_EQ(Tarnwick::BackgrounMusicManager::Instance(), music);
    EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST_F(GameFlow, AClickOnStartCountsDownWithBeepsIntoTheRun) {
    AcceptTermsOnDisk();
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    ASSERT_EQ(FindActive("TermsPanel"), nullptr) << "the terms were accepted before";
    runtime.RunFrames(30);  // the menu's entry

    std::vector<std::string> sounds;
    int starts = 0;
    auto& hub = GameManager::Instance()->Messenger();
    // The handlers hold references to the locals above, so both subscriptions are disposed before
    // the test returns.
    auto soundToken = hub.Subscribe<Tarnwick::AudioSourceMessage>([&](const Tarnwick::AudioSourceMessage& m) {
        // A message without a clip is still recorded, as "?", so it upsets the count and the list
        // instead of passing unnoticed.
        sounds.push_back(m.Content().audioClip ? m.Content().audioClip->name() : "?");
    });
    auto startToken = hub.Subscribe<Tarnwick::Messages::GamestartMessage>([&](const auto&) {
        ++starts;
        // Checked at the moment the start message arrives. The finished list alone could not tell
        // whether the last sound came before or after the start.
        EXPECT_EQ(sounds.size(), 3u) << "the game starts after the three beeps";
    });
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(State(), State::StartCountdown);
    ASSERT_NE(FindActive("CountdownPanel"), nullptr);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    // Also proves that the handler ran; had it never been called, the check inside it would have
    // passed silently.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"CountdownBeep", "CountdownBeep", "CountdownGo"}));
    soundToken->Dispose();
    startToken->Dispose();
}

TEST_F(GameFlow, PauseButtonAndEscapeOpenAndCloseThePanel) {
    AcceptTermsOnDisk();
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(State(), State::Pause);
    ASSERT_NE(FindActive("PausePanel"), nullptr);
    // About hides the pause panel; the back key brings the same one back.
    ASSERT_TRUE(Click("AboutButton"));
    EXPECT_NE(FindActive("AboutPanel"), nullptr);
    EXPECT_EQ(FindActive("PausePanel"), nullptr);
    // This Escape may close only the about panel. If the pause panel took the same key press, the
    // run would resume and the state below would be Running; resuming takes the second Escape.
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(FindActive("AboutPanel"), nullptr);
    EXPECT_NE(FindActive("PausePanel"), nullptr);
    EXPECT_EQ(State(), State::Pause);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(State(), State::Running);
    EXPECT_EQ(FindActive("PausePanel"), nullptr);
}

// The trick detectors start once the title has closed and the car stands on its spawn
// point, so the one that looks the car up once (turns about the vertical) follows it.
TEST_F(GameFlow, TheTrickDetectorsFollowTheCarPlacedWhenTheTitleCloses) {
    AcceptTermsOnDisk();
    StartGame();
    runtime.RunFrames(5);
    engine::GameObject* starter = engine::GameObject::Find("/TricksStarter");
    ASSERT_NE(starter, nullptr);
    // Reached as a child of the starter, because FindActive returns nullptr for an object that is
    // still inactive.
    engine::Transform* detectors = starter->transform()->Find("Tricks");
    ASSERT_NE(detectors, nullptr);
    engine::GameObject* tricks = detectors->gameObject();
    EXPECT_FALSE(tricks->activeInHierarchy()) << "no car yet";
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    EXPECT_TRUE(tricks->activeInHierarchy());
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));

    GameManager* manager = GameManager::Instance();
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    auto* around = tricks->GetComponent<TrickAroundLoopRoll>();
    ASSERT_NE(around, nullptr);
    using Tarnwick::Messages::WheelsOffGroundMessage;
    using Tarnwick::Messages::WheelsOffGroundMessageBody;
    // The car is not really launched; the message alone tells the detector that all wheels have
    // left the ground, and turning is measured from here.
    manager->Messenger().Publish(WheelsOffGroundMessage(
        manager, WheelsOffGroundMessageBody(Tarnwick::Common::WheelOffGround::AllStart, car->transform()->position())));
    const float heading = car->transform()->eulerAngles().y;
    // A heading of 350 becomes 390, the same attitude as 30, yet the detector has to report a turn
    // of about 40 and not the jump between the two headings.
    car->transform()->SetEulerAngles({0.0f, heading + 40.0f, 0.0f});
    runtime.Frame();
    // The 5 degrees allow for whatever else moves the car during that frame. A detector not
    // following this car would miss the turn.
    EXPECT_NEAR(around->turnedDegrees(), 40.0f, 5.0f) << "the detector follows the placed car";
}

TEST_F(GameFlow, LosingTheWindowFocusDuringARunPauses) {
    AcceptTermsOnDisk();
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    // The same event is sent first in the menu and later in the run, so the game state alone
    // decides whether it pauses.
    input->InjectWindowEvent({engine::WindowEventType::FocusLost});
    runtime.Frame();
    EXPECT_EQ(State(), State::MainMenu) << "the menu needs no pause";
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    input->InjectWindowEvent({engine::WindowEventType::FocusLost});
    runtime.Frame();
    EXPECT_EQ(State(), State::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NE(FindActive("PausePanel"), nullptr);
}

}  // namespace
