#pragma once
// A hint or help text that names the player's keys: it gives the text localizer on its
// object the fields "{PauseKey}", "{RestartKey}", ... (an action's saved name followed by
// Key, its first key's name in capitals) and "{PausePad}", ... (its controller label),
// and refreshes the text whenever the options change.

#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/ControlBindings.h"

class BoundKeysText : public engine::Behaviour {
public:
    // What the fields show: "ESCAPE", "R"; "LT" or "L2" for the controller's family.
    static std::string KeyLabel(Tarnwick::ControlBindings::Action action);
    static std::string PadLabel(Tarnwick::ControlBindings::Action action);

    void Awake() override;
    void Update() override;

private:
    int _revision = -1;
};
