/*
 * Turns button clicks into game actions, gated by the current game state. Most handlers test the
 * state with In, play a click and publish a ButtonEventMessage through TrickContext, leaving the
 * reaction to its subscribers. The web pages, the sound setting, the withdrawal of consent and
 * quitting are carried out here directly. Some handlers delegate to PauseClose, which makes its
 * own state check and click.
 */
#include "game/ui/ButtonEvent.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/WebPage.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SceneNames.h"

namespace Tarnwick {

using State = GameManager::GameStates;
using Messages::ButtonEventMessage;

namespace {

State CurrentState() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GameState() : State::None;
}

// False without a game manager, even if None is in the list. A handler that has passed this check
// can therefore use GameManager::Instance() without a null test.
bool In(std::initializer_list<State> states) {
    if (!GameManager::Instance()) return false;
    const State now = CurrentState();
    for (State s : states) {
        if (s == now) return true;
    }
    return false;
}

}  // namespace

void ButtonEvent::PlayAudioClip() {
    AudioManager* audio = AudioManager::Instance();
    // A missing audio manager and an empty clip list both end as a null clip, so the click is
    // skipped and the handler carries on.
    if (engine::AudioClip* clip = audio ? audio->RandomButtonClip() : nullptr) AudioManager::PlayAudioClip(this, clip);
}

void ButtonEvent::Publish(Common::ButtonType type) { TrickContext::Publish(ButtonEventMessage(this, type)); }

void ButtonEvent::TurnLeft() {
    if (In({State::Running})) Publish(Common::ButtonType::Left);
}

void ButtonEvent::TurnRight() {
    if (In({State::Running})) Publish(Common::ButtonType::Right);
}

void ButtonEvent::TurnNone() {
    if (In({State::Running})) Publish(Common::ButtonType::None);
}

// Works as a toggle: from Running or MainMenu it publishes Pause, and in Pause it closes the panel
// again. The closing branch plays no click itself because PauseClose does, and a second one would
// double the sound.
void ButtonEvent::PauseButton() {
    if (In({State::Running, State::MainMenu})) {
        PlayAudioClip();
        Publish(Common::ButtonType::Pause);
    } else if (In({State::Pause})) {
        PauseClose();
    }
}

void ButtonEvent::PauseClose() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::PauseClose);
}

void ButtonEvent::StartGame() {
    if (In({State::MainMenu})) Publish(Common::ButtonType::MainMenuClose);
}

void ButtonEvent::GameEndClose() {
    if (!In({State::Dead})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::EndScreenClose);
}

// Only makes the click sound; no message is published here.
void ButtonEvent::EarnCoinsButton() {
    if (In({State::Dead})) PlayAudioClip();
}

// In the pause state this asks for a restart. In the main menu there is no run to restart, so it
// does the same as PauseClose, click included.
void ButtonEvent::RestartGame() {
    if (In({State::Pause})) {
        PlayAudioClip();
        Publish(Common::ButtonType::GameRestart);
    } else if (In({State::MainMenu})) {
        PauseClose();
    }
}

void ButtonEvent::HomepageButton() {
    if (!In({State::MainMenu})) return;
    PlayAudioClip();
    engine::services::WebPage::Open(Common::URL_HOMEPAGE);
}

void ButtonEvent::PrivacyButton() {
    if (!In({State::MainMenu, State::TOS})) return;
    PlayAudioClip();
    engine::services::WebPage::Open(Common::URL_PRIVACY);
}

void ButtonEvent::OpenMusicUrl() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    engine::services::WebPage::Open(Common::URL_MUSIC);
}

void ButtonEvent::AudioButton() {
    if (!In({State::MainMenu, State::Pause})) return;
    // The click is requested before the flip, so it goes out under the old setting.
    PlayAudioClip();
    GameManager* manager = GameManager::Instance();
    manager->GameSettings.AudioEnable = !manager->GameSettings.AudioEnable;
    manager->SaveGameSettings();
}

void ButtonEvent::AboutShow() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::PauseCloseAbout);
}

void ButtonEvent::OptionsShow() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::OptionsShow);
}

void ButtonEvent::OptionsClose() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::OptionsClose);
}

void ButtonEvent::AboutClose() {
    if (!In({State::Pause, State::MainMenu})) return;
    PlayAudioClip();
    Publish(Common::ButtonType::AboutClose);
}

// Unlike the other publishing handlers, this one tests no state and plays no click.
void ButtonEvent::BoostSliderFinished() { Publish(Common::ButtonType::BoostFinished); }

// Acts only when consent was given before. The state test must stay first in the condition: it
// fails without a manager, which keeps the null pointer from being read after it. The withdrawn
// consent is saved before the screens change.
void ButtonEvent::WithdrawPrivacyButton() {
    GameManager* manager = GameManager::Instance();
    if (!In({State::MainMenu, State::Pause}) || !manager->GameSettings.TOSAccepted) return;
    PlayAudioClip();
    manager->GameSettings.TOSAccepted = false;
    manager->SaveGameSettings();
    // In the main menu the open panel is closed first and the manager then picks the screen again.
    // From a pause the whole scene is loaded anew instead.
    if (CurrentState() == State::MainMenu) {
        Publish(Common::ButtonType::PauseClose);
        engine::services::Analytics::LogEvent(Common::Analytics::ConsentWithdraw);
        manager->ShowMainMenuOrTOS();
    } else {
        // The time scale is a global setting, so it is put back to normal speed before the paused
        // run is left through a scene load.
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::LoadScene(UI::kGameSceneName);
    }
}

void ButtonEvent::QuitGame() {
    if (!In({State::MainMenu})) return;
    PlayAudioClip();
    engine::Application::Quit();
}

// A routine that checks no state, so the caller decides when a reload is allowed.
engine::Routine ButtonEvent::loadScene() {
    engine::WaitForSeconds wait{0.1f};
    co_await wait;
    engine::SceneManager::LoadScene(UI::kGameSceneName);
}

}  // namespace Tarnwick
