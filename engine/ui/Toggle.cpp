/*
 * Clicks, the confirm key and both setters all end in Set, which stores the value, updates the
 * graphic, tells the group and finally the listeners. The group answers by calling SetIsOn(false)
 * on the other toggles, so Set runs on those in between.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group();
    const bool grouped = g && g->isActiveAndEnabled();
    // The last toggle on in a group that may not be empty stays on.
    if (grouped && !on && _isOn && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) on = true;
    }
    if (on == _isOn) return;
    // Stored before the group is told: the toggles it turns off look for another one that is on,
    // and would refuse if this one were not.
    _isOn = on;
    ShowGraphic();
    if (grouped && on) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = group;
    if (group) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::ShowGraphic() {
    // A graphic that is also the target graphic stays visible while off.
    if (Graphic* g = graphic(); g && g != targetGraphic()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}

}  // namespace engine::ui
