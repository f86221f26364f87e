/*
 * A LoopComplete message starts a cool-down whose callback, AddScore, adds the points; other loop
 * values are ignored.
 */
#include "game/tricks/TrickLoopTheLoop.h"

#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;

void TrickLoopTheLoop::Start() {
    token = TrickContext::Subscribe<LoopTheLoopTriggerMessage>(this, &TrickLoopTheLoop::handleGameMessage);
}

void TrickLoopTheLoop::OnDestroy() { TrickContext::Unsubscribe(token); }

void TrickLoopTheLoop::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    // No game-state test and no stop: loops in quick succession each score.
    if (message.Content() == Common::RampLoopType::LoopComplete) {
        // With no time given the wait is _timeout, half a second. AddScore is called now to fix
        // the value, but its routine is started only when the wait ends.
        StartCoolDown("Loop the loop", AddScore(Common::Score::LoopTheLoop));
    }
}

engine::Routine TrickLoopTheLoop::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::LoopTheLoop);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
