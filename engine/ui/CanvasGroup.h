#pragma once
// Settings for a whole subtree of UI: its alpha multiplies the alpha of everything
// below (nested groups multiply), `interactable` false makes the buttons, toggles
// and sliders below inert, `blocksRaycasts` false lets pointers pass through the
// subtree. `ignoreParentGroups` starts afresh from this group. A disabled group does
// nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;  // 0 transparent .. 1 opaque (clamped when drawn)
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of the groups at and above an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Adds the groups on `object` (if any) to the state of its parent.
    static GroupState Apply(const GroupState& parent, const GameObject& object);
    // Walks up from `object`.
    static GroupState Of(const GameObject& object);
};

}  // namespace engine::ui
