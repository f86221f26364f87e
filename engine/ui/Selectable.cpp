/*
 * Derives a control's look from its own flag, the canvas groups, the pointer flags and the
 * navigator's focus. Pointer and lifecycle callbacks only update flags and then call ApplyState,
 * which works the state out afresh. Update repeats this, so changes that send no callback here,
 * such as a move of focus, still show.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && GroupState::Of(*gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic is restored before _target changes, since image() and targetGraphic() read
    // it. Otherwise it would keep the last tint or swapped sprite.
    if (Image* old = image(); old && old != graphic) old->SetOverrideSprite(nullptr);
    if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color(1.0f));
    _target = graphic;
    _targetSet = true;
    ApplyState();
}

bool Selectable::isSelected() const {
    const FocusNavigator* navigator = FocusNavigator::current();
    return navigator && navigator->IsSelected(*gameObject());
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

// The order of the tests is the priority. A held control whose pointer slides off stops being
// Pressed, and becomes Pressed again if the pointer returns before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    // The ring comes before the target check, so a control without a target graphic can still show
    // focus.
    if (Graphic* ring = focusGraphic.Get()) {
        const bool show = isSelected() && IsInteractable();
        // ApplyState runs at each Update, so SetEnabled is called only on a real change.
        if (ring->enabled() != show) ring->SetEnabled(show);
    }
    Graphic* target = targetGraphic();
    if (!target) return;
    const SelectionState state = currentSelectionState();
    if (transition == Transition::ColorTint) {
        Color tint = colors.normalColor;
        switch (state) {
            case SelectionState::Normal: tint = colors.normalColor; break;
            case SelectionState::Highlighted: tint = colors.highlightedColor; break;
            case SelectionState::Pressed: tint = colors.pressedColor; break;
            case SelectionState::Selected: tint = colors.selectedColor; break;
            case SelectionState::Disabled: tint = colors.disabledColor; break;
        }
        target->SetTint(tint * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        if (Image* img = image()) {
            // Left null for Normal or for a state with no sprite, which clears the override and
            // lets the Image draw its own sprite.
            std::shared_ptr<Sprite> sprite;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
                case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
                case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
                case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
            }
            img->SetOverrideSprite(std::move(sprite));
        }
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press made while the control is unusable is not remembered, so enabling it under a held
    // pointer does not show it as pressed. Release clears the flag unconditionally.
    if (IsInteractable()) _pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pointerDown = false;
    ApplyState();
}

void Selectable::Awake() {
    UISystem::Ensure();
    // _targetSet lets a target chosen before Awake stand, even a null one.
    if (!_targetSet) _target = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Cleared so that the control does not come back highlighted or pressed when it is enabled
    // again.
    _pointerInside = false;
    _pointerDown = false;
    ApplyState();
}

void Selectable::Update() { ApplyState(); }

}  // namespace engine::ui
