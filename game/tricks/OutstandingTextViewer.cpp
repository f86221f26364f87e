/*
 * Keeps at most one banner referenced in textInstance, which doubles as the "on screen" flag:
 * ShowText fills it and a UIMessage empties it.
 */
#include "game/tricks/OutstandingTextViewer.h"

#include <exception>

#include "engine/core/Destroy.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Canvas.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI::Tricks {

using namespace Tarnwick::Messages;

void OutstandingTextViewer::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    token = TrickContext::Subscribe<DisplayTextMessage>(this, &OutstandingTextViewer::handleGameMessage);
    uitoken = TrickContext::Subscribe<UIMessage>(this, &OutstandingTextViewer::handleGameMessage);
}

void OutstandingTextViewer::OnDestroy() {
    TrickContext::Unsubscribe(token);
    TrickContext::Unsubscribe(uitoken);
}

void OutstandingTextViewer::handleGameMessage(const DisplayTextMessage& message) {
    if (message.Content().type == DisplayTextMessageType::DisplayTextMessageRight) ShowText();
}

void OutstandingTextViewer::ShowText() {
    // Checked here and not in the message handler, so direct callers of ShowText are held to one
    // banner too.
    if (textInstance) return;
    engine::Transform* parent = canvas ? canvas->transform() : transform();
    engine::GameObject* instance = engine::Instantiate(OutstandingText, parent);
    if (!instance) return;
    instance->SetActive(true);
    // Set only after a successful copy; if none was made, the next text tries again.
    textInstance = instance;
}

// The content is not looked at, so the message type makes no difference.
void OutstandingTextViewer::handleGameMessage(const UIMessage&) {
    try {
        if (engine::GameObject* instance = textInstance.Get()) engine::Destroy(instance);
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "OutstandingTextViewer.handleGameMessage");
    }
    // Cleared even when destroying threw, otherwise the guard in ShowText could go on blocking
    // later banners.
    textInstance = nullptr;
}

}  // namespace Tarnwick::UI::Tricks
