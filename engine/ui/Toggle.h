#pragma once
// An on/off switch: a click while interactable flips isOn and tells onValueChanged's
// listeners the new value. Its `graphic` (a check mark) is shown only while on. In a
// ToggleGroup, turning it on turns the others off. The confirm key on a focused
// toggle clicks it.

#include "engine/core/Ref.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Listeners are told when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = true;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

}  // namespace engine::ui
