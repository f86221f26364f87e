#pragma once
// Makes its toggles act as radio buttons: turning one on turns the others off. Unless
// allowSwitchOff, the one that is on cannot be switched off by itself.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off (their listeners are told).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
