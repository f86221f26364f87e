#pragma once
// Sits on the animated text of a stunt text panel ("ActualStuntText"). The end event
// of the "StuntTextAnimate" clip calls StuntTextAnimationFinished, which tells the
// panel through animationFinishedEvent.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/tricks/StuntTextEvent.h"

class StuntText : public engine::Behaviour {
public:
    // The clip event's function name.
    static constexpr const char* FinishedEventName = "StuntTextAnimationFinished";

    StuntTextEvent animationFinishedEvent;

    const std::function<void()>& EventAction() const { return eventAction; }
    // Keeps the callback and adds it as a listener of animationFinishedEvent.
    void SetEventAction(std::function<void()> action);

    void StuntTextAnimationFinished();

    void OnAnimationEvent(const std::string& functionName) override;

private:
    std::function<void()> eventAction;
};
