/*
 * Passes the clip's end event on to the listeners; SetEventAction must have run before then for
 * its callback to be called.
 */
#include "game/tricks/StuntText.h"

#include <utility>

void StuntText::SetEventAction(std::function<void()> action) {
    eventAction = std::move(action);
    animationFinishedEvent.AddListener(eventAction);
}

void StuntText::StuntTextAnimationFinished() { animationFinishedEvent.Invoke(); }

void StuntText::OnAnimationEvent(const std::string& functionName) {
    if (functionName == FinishedEventName) StuntTextAnimationFinished();
}
