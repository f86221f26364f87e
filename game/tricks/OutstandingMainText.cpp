/*
 * Translates the banner clip's end event into a RemoveOutstanding message, so the banner needs no
 * link to its viewer. Clip events with other names are ignored.
 */
#include "game/tricks/OutstandingMainText.h"

#include <stdexcept>

#include "game/core/messages/UIMessage.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI {

void OutstandingMainText::OnAnimationFinished() {
    TrickContext::Publish(Messages::UIMessage(this, Messages::UIMessageType::RemoveOutstanding));
}

void OutstandingMainText::OnAnimationEvent(const std::string& functionName) {
    if (functionName == FinishedEventName) OnAnimationFinished();
}

void OutstandingMainText::OnRemove() { throw std::logic_error("OutstandingMainText.OnRemove is not implemented"); }

}  // namespace Tarnwick::UI
