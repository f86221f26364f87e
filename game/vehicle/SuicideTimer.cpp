/*
 * Turns speed messages into a standstill countdown. A speed at or below the threshold starts
 * StandstillTimer, which leads to Countdown and then Kill, each coroutine starting the next after
 * its wait; a higher speed publishes Stop and cancels whichever stage is pending. _waiting marks a
 * chain as begun, so repeated slow messages do not start a second one. Each stage checks after its
 * wait that the game is still running and otherwise ends the chain.
 */
#include "game/vehicle/SuicideTimer.h"

#include <string>
#include <vector>

#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/ListExtensions.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/SuicideMessage.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/AudioManager.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

namespace {

bool GameIsRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running;
}

}  // namespace

void SuicideTimer::Start() {
    TrickTextBase::Start();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<SuicideTimer> self(this);
    _token = manager->Messenger().Subscribe<SpeedMessage>([self](const SpeedMessage& m) {
        if (SuicideTimer* timer = self.Get()) timer->handleGameMessage(m);
    });
}

// Drops the subscription before the base class cleans up, the reverse of the order in Start.
void SuicideTimer::OnDestroy() {
    if (_token) _token->Dispose();
    _token.reset();
    TrickTextBase::OnDestroy();
}

void SuicideTimer::handleGameMessage(const SpeedMessage& message) {
    if (!GameIsRunning()) return;
    const int speed = message.Content();
    // Stored even when the timer is switched off in the configuration, but not while the game is
    // not running.
    _speed = speed;
    if (!Common::Config::EnableSuicideTimer) return;
    // The threshold itself counts as standing: with the default, 5 starts the timer and 6 cancels
    // it.
    if (static_cast<float>(speed) <= SpeedThreshold && !_waiting) {
        StartCoroutine(StandstillTimer());
    } else if (static_cast<float>(speed) > SpeedThreshold && _waiting) {
        // Also sent during the first silent wait, so listeners can receive Stop without a
        // preceding Start.
        GameManager::Instance()->Messenger().Publish(SuicideMessage(this, Common::SuicideMessageType::Stop));
        _waiting = false;
        StopAllCoroutines();
    }
}

const std::vector<std::string>& SuicideTimer::Warnings() {
    using Tarnwick::Localization::Phrase;
    // Built on the first call and kept, so the returned reference and the text pointers taken from
    // it stay valid.
    static const std::vector<std::string> warnings{Phrase("breaking"), Phrase("shaking")};
    return warnings;
}

engine::Routine SuicideTimer::StandstillTimer() {
    _waiting = true;
    auto wait = engine::WaitForSeconds{WaitingThreshold};
    co_await wait;
    if (!GameIsRunning()) co_return;
    GameManager::Instance()->SessionStats.NoteReason(EndReason::StoodStill);
    GameManager::Instance()->Messenger().Publish(SuicideMessage(this, Common::SuicideMessageType::Start));
    ShowText(Warnings().front().c_str());
    PlayWarningSound();
    // Two one-second steps follow, then Kill waits 1.25 s. With the default threshold the kill
    // message goes out 5 + 1 + 1 + 1.25 = 8.25 s after the standstill began.
    _steps = 2;
    StartCoroutine(Countdown(1));
}

engine::Routine SuicideTimer::Countdown(int seconds) {
    auto wait = engine::WaitForSeconds{static_cast<float>(seconds)};
    co_await wait;
    if (!GameIsRunning()) co_return;
    PlayWarningSound();
    ShowText(Tarnwick::Extensions::ListExtensions::RandomElement(Warnings()).c_str());
    --_steps;
    if (_steps <= 0) {
        StartCoroutine(Kill(1.25f));
    } else {
        StartCoroutine(Countdown(1));
    }
}

engine::Routine SuicideTimer::Kill(float seconds) {
    auto wait = engine::WaitForSeconds{seconds};
    co_await wait;
    if (!GameIsRunning()) co_return;
    GameManager::Instance()->Messenger().Publish(BodyPartKillMessage(this, Common::BodyPartKillType::None));
}

void SuicideTimer::PlayWarningSound() {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager or a clip the warning is silent, while its text is still shown.
    if (!audio || !audio->SuicideTimer) return;
    Tarnwick::AudioSourceMessageBody body;
    body.type = Common::AudioSourceMessageType::None;
    body.audioClip = audio->SuicideTimer;
    GameManager::Instance()->Messenger().Publish(Tarnwick::AudioSourceMessage(this, body));
}

// Uses the manager without a null check, as PlayWarningSound does: call both only right after
// GameIsRunning has returned true.
void SuicideTimer::ShowText(const char* text) {
    DisplayTextMessageContent content;
    content.type = DisplayTextMessageType::DisplayTextMessage;
    content.message = text;
    GameManager::Instance()->Messenger().Publish(DisplayTextMessage(this, content));
}
