#pragma once
// The score block of the HUD: slides in when the run starts ("ScoreEnter") and out
// when the camera turns to the wreck ("ScoreExit"; the camera's sound cue is ignored).
// A block that fades through a CanvasGroup on its object takes pointers only while it
// is shown, so an unseen button cannot be pressed from the menus or the end screen.
// With ShowInMainMenu it is also shown while the main menu is up (the pause button,
// whose panel the menu reaches too), and leaves with the menu or for the terms.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/CameraMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class GameUIVisible : public engine::Behaviour {
public:
    static constexpr const char* EnterClipName = "ScoreEnter";
    static constexpr const char* ExitClipName = "ScoreExit";

    bool ExitOnPlayerDead = false;  // leave at the car's death already, not a second later with the camera
    bool ShowInMainMenu = false;    // also shown while the main menu is up
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token, _endToken, _deathToken, _buttonToken;

    void handleGameMessage(const Tarnwick::Messages::GamestartMessage& message);
    void handleCameraMessage(const Tarnwick::Messages::CameraMessage& message);
    void handlePartKillMessage(const Tarnwick::Messages::BodyPartKillMessage& message);
    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);
    void AnimateIn();
    void AnimateOut();
    // Lets the object's CanvasGroup, if any, take pointers and focus or not.
    void SetTouchable(bool touchable);

    void Start() override;
    void OnDestroy() override;

private:
    bool _leftAtDeath = false;  // faded out at the death; the camera's cue then finds it gone
    bool _shownInMenu = false;  // shown for the main menu (a second MainMenuStart does not replay the fade)
};
