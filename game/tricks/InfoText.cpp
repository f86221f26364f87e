/*
 * Ties a stunt panel's text, clip and completion callback together. RollIn prepares the waiting
 * panel; Start later connects the text child's end event to RollOutAnimatingFinished and plays the
 * clip. Both look the child up for themselves, so neither relies on the other having found it.
 */
#include "game/tricks/InfoText.h"

#include <utility>

#include "engine/animation/Animation.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"
#include "game/tricks/CallOutPhrase.h"
#include "game/tricks/StuntText.h"

engine::GameObject* InfoText::FindStuntTextObject() const {
    engine::Transform* panel = transform()->Find(PanelName);
    if (!panel) return nullptr;
    engine::Transform* child = panel->Find(TextName);
    return child ? child->gameObject() : nullptr;
}

void InfoText::RollIn(const std::string& message, std::function<void()> action) {
    // Registered before the child lookup, so the callback is kept even when there is no text to
    // fill. An empty function is not added.
    if (action) animationFinished.AddListener(std::move(action));
    engine::GameObject* child = FindStuntTextObject();
    if (!child) return;
    text = child->GetComponent<engine::ui::Text>();
    auto& localizer = Tarnwick::Localization::TextLocalizer::On(*child);
    Tarnwick::UI::Tricks::CallOutPhrase::Read(message).ApplyTo(localizer);
    // A localizer added to the waiting (inactive) panel starts writing when it is shown.
    if (engine::ui::Text* t = text.Get()) t->SetText(localizer.Translated());
}

void InfoText::Start() {
    engine::GameObject* child = FindStuntTextObject();
    if (!child) return;
    text = child->GetComponent<engine::ui::Text>();
    if (auto* stunt = child->GetComponent<StuntText>()) {
        // The callback holds a Ref and checks it, so an end event arriving after the panel is gone
        // does nothing. It is connected before Play so that the clip's end finds a listener.
        engine::Ref<InfoText> self(this);
        stunt->SetEventAction([self] {
            if (InfoText* panel = self.Get()) panel->RollOutAnimatingFinished();
        });
    }
    if (auto* animation = child->GetComponent<engine::Animation>()) animation->Play(ClipName);
}

void InfoText::RollOutAnimatingFinished() {
    // Listeners must run first, because the event is a member of the panel about to be destroyed.
    animationFinished.Invoke();
    engine::Destroy(gameObject());
}
