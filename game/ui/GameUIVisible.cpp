/*
 * Plays the block's enter and exit clips in answer to game messages, and switches its
 * CanvasGroup's pointer input along with them. Start subscribes and OnDestroy gives the tokens
 * back. The handlers move the block only through AnimateIn and AnimateOut, so clip and input
 * change together. Two flags link the handlers: _leftAtDeath keeps the camera's cue from repeating
 * an exit, and _shownInMenu pairs a menu exit with a menu entry.
 */
#include "game/ui/GameUIVisible.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void GameUIVisible::Start() {
    SetTouchable(false);  // unseen until the run starts
    _token = TrickContext::Subscribe<GamestartMessage>(this, &GameUIVisible::handleGameMessage);
    _endToken = TrickContext::Subscribe<CameraMessage>(this, &GameUIVisible::handleCameraMessage);
    if (ExitOnPlayerDead) {
        _deathToken = TrickContext::Subscribe<BodyPartKillMessage>(this, &GameUIVisible::handlePartKillMessage);
    }
    if (ShowInMainMenu) {
        _buttonToken = TrickContext::Subscribe<ButtonEventMessage>(this, &GameUIVisible::handleButtonMessage);
    }
}

void GameUIVisible::OnDestroy() {
    TrickContext::Unsubscribe(_token);
    TrickContext::Unsubscribe(_endToken);
    TrickContext::Unsubscribe(_deathToken);
    TrickContext::Unsubscribe(_buttonToken);
}

void GameUIVisible::handleGameMessage(const GamestartMessage&) { AnimateIn(); }

void GameUIVisible::handleCameraMessage(const CameraMessage& message) {
    // After a death exit the clip has already played, so the cue that follows changes nothing
    // until AnimateIn clears the flag.
    if (message.Content() != Common::CAMERA_AUDIO && !_leftAtDeath) AnimateOut();  // not a second fade-out
}

void GameUIVisible::handlePartKillMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    AnimateOut();
    _leftAtDeath = true;
}

void GameUIVisible::handleButtonMessage(const ButtonEventMessage& message) {
    switch (message.Content()) {
        case Common::ButtonType::MainMenuStart:
            if (!_shownInMenu) AnimateIn();
            _shownInMenu = true;
            break;
        // The countdown cannot be paused, and the terms come before any pause.
        case Common::ButtonType::MainMenuClose:
        case Common::ButtonType::TOSPanel:
            // If both messages arrive for one showing, only the first plays the exit clip, because
            // the flag is cleared right after it.
            if (_shownInMenu) AnimateOut();
            _shownInMenu = false;
            break;
        default: break;
    }
}

void GameUIVisible::AnimateIn() {
    _leftAtDeath = false;
    SetTouchable(true);
    if (auto* animation = GetComponent<engine::Animation>()) animation->Play(EnterClipName);
}

void GameUIVisible::AnimateOut() {
    SetTouchable(false);
    if (auto* animation = GetComponent<engine::Animation>()) animation->Play(ExitClipName);
}

void GameUIVisible::SetTouchable(bool touchable) {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        group->interactable = touchable;
        group->blocksRaycasts = touchable;
    }
}
