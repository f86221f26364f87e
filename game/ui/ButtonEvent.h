#pragma once
// The handlers behind the game's on-screen buttons. Each is thin: it checks the game
// state, plays a click and publishes a ButtonEventMessage for the screens, the game
// manager and the car to react to. A handler called in a state it does not act in does
// nothing (no click either). Content binds the handlers to the buttons' click events.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/core/Common.h"

namespace Tarnwick {

class ButtonEvent : public engine::Behaviour {
public:
    bool interactionEnabled = true;  // read by nothing

    // A random button clip through the interface sound player; none skips the click.
    void PlayAudioClip();

    void TurnLeft();
    void TurnRight();
    void TurnNone();
    void PauseButton();
    void PauseClose();
    void StartGame();
    void GameEndClose();
    void EarnCoinsButton();
    void RestartGame();
    void HomepageButton();
    void PrivacyButton();
    void OpenMusicUrl();
    void AudioButton();
    void AboutShow();
    void AboutClose();
    // The options panel, from the main menu and the pause panel.
    void OptionsShow();
    void OptionsClose();
    void BoostSliderFinished();
    void WithdrawPrivacyButton();
    // Leaves the game (the desktop's Quit button).
    void QuitGame();

    // Waits 0.1 s and loads "GameScene".
    engine::Routine loadScene();

private:
    void Publish(Common::ButtonType type);
};

}  // namespace Tarnwick
