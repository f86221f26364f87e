#pragma once
// A panel that keys and a controller can work: while it is enabled it is the focus
// navigator's scope (the latest enabled scope wins), the arrow keys and the d-pad move
// the focus among the interactable controls below it, and the back key (Escape, a
// controller's Start or B) raises onCancel. When it becomes the scope it focuses
// firstSelected (or the first interactable control), unless selectOnFocus is off;
// when it goes, the scope before it gets its focus back.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Selectable;

class FocusScope : public Behaviour {
public:
    Ref<Selectable> firstSelected;  // the control focused when the scope opens; set by content
    bool selectOnFocus = true;      // focus a control as soon as the scope opens
    bool navigable = true;          // the arrow keys move the focus here (off: a HUD whose arrows steer)
    UIEvent<> onCancel;             // the back key while this is the scope

    // The control this scope last had focused.
    Ref<GameObject> lastSelected;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
