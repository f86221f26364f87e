/*
 * Holds the toggles that join through Toggle::SetGroup and switches the others off through their
 * own SetIsOn. That does not loop, because a toggle notifies its group only when turning on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops entries whose toggle no longer exists.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy, since listeners run inside the loop and may add or remove toggles.
    const std::vector<Ref<Toggle>> toggles = _toggles;
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* other = ref.Get();
        if (other && other != &toggle && other->isOn()) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

// Active here means on; whether the component is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : _toggles) {
        if (t && t->isOn()) on.push_back(t.Get());
    }
    return on;
}

}  // namespace engine::ui
