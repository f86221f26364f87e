/*
 * Incoming messages put inactive panels at the back of a deque, and Update activates the front one
 * when canAddMessage allows it. Activation clears that flag, and the callback given to RollIn sets
 * it again through OnAnimationFinished. Start finds the canvas and subscribes, so no text is
 * received before it has run.
 */
#include "game/tricks/TextDisplayer.h"

#include "engine/ui/Canvas.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Messages::DisplayTextMessage;

void TextDisplayer::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<DisplayTextMessage>(this, &TextDisplayer::handleGameMessage);
}

void TextDisplayer::OnDestroy() { TrickContext::Unsubscribe(_token); }

void TextDisplayer::handleGameMessage(const DisplayTextMessage& message) {
    engine::Transform* parent = canvas ? canvas->transform() : transform();
    engine::GameObject* panel = engine::Instantiate(InfoText, parent);
    if (!panel) return;
    panel->SetActive(false);
    if (auto* info = panel->GetComponent<::InfoText>()) {
        // The callback holds a Ref instead of a bare pointer, so a panel that finishes after the
        // displayer is destroyed calls nothing.
        engine::Ref<TextDisplayer> self(this);
        info->RollIn(message.Content().message, [self] {
            if (TextDisplayer* displayer = self.Get()) displayer->OnAnimationFinished();
        });
    }
    messages.push_back(panel);
}

void TextDisplayer::Update() {
    if (!canAddMessage) return;
    // A panel destroyed while it waited (its scene going away) is passed over.
    while (!messages.empty()) {
        // Copied out first, because pop_front destroys the element that front refers to.
        engine::Ref<engine::GameObject> panel = messages.front();
        messages.pop_front();
        if (!panel) continue;
        canAddMessage = false;
        panel->SetActive(true);
        return;
    }
}

void TextDisplayer::OnAnimationFinished() { canAddMessage = true; }
