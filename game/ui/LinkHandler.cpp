/*
 * Looks up the link under a click in the text cached by Awake and passes that link's ID on as the
 * address to open.
 */
#include "game/ui/LinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/services/WebPage.h"
#include "engine/ui/Text.h"

void LinkHandler::Awake() { linkText = GetComponent<engine::ui::Text>(); }

void LinkHandler::OnPointerClick(const engine::ui::PointerEventData& eventData) {
    engine::ui::Text* text = linkText.Get();
    if (!text) return;
    const int index = text->FindIntersectingLink(eventData.position);
    // A negative index means the click hit no link.
    if (index < 0) return;
    engine::services::WebPage::Open(text->GetLinkID(index));
}
