/*
 * Answers each lost-part message during a running game with a fresh cool-down that carries the
 * fixed points for one part.
 */
#include "game/tricks/BodyPartRemovedText.h"

#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::BodyPartMessageDisplay;

void BodyPartRemovedText::Start() {
    _token = TrickContext::Subscribe<BodyPartMessageDisplay>(this, &BodyPartRemovedText::handleGameMessage);
}

void BodyPartRemovedText::OnDestroy() { TrickContext::Unsubscribe(_token); }

void BodyPartRemovedText::handleGameMessage(const BodyPartMessageDisplay&) {
    if (!TrickContext::IsRunning()) return;
    // The old wait has to end first, or two parts lost in quick succession would each be paid.
    StopCoolDown();
    StartCoolDown("DISMEMBERED", 0.5f, AddScore(Common::Score::PartRemove));
}

engine::Routine BodyPartRemovedText::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::PartRemove);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
