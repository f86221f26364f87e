/*
 * Passes clicks, the confirm key and pointer events on to the button's listeners, after Selectable
 * has handled the events it also overrides.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) onPointerDown.Invoke(eventData);
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    // Raised without an interactable check, so a button that turns inert while held still reports
    // its release.
    onPointerUp.Invoke(eventData);
}

void Button::OnPointerExit(const PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    onPointerExit.Invoke(eventData);
}

}  // namespace engine::ui
