#pragma once
// A hint or help text that names the player's keys: it gives the text localizer on its
// object the fields "{PauseKey}", "{RestartKey}", ... (an action's saved name followed by
// Key, its first key's name in capitals) and "{PausePad}", ... (its controller label),
// and refreshes the text whenever the options change. With a PadPhrase it shows that
// phrase instead of the localizer's own while the controller is the device last used.

#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/ControlBindings.h"

class BoundKeysText : public engine::Behaviour {
public:
    // What the fields show, in capitals: "ESCAPE", "R"; "START", "OPTIONS" or "+" for the
    // controller's family.
    static std::string KeyLabel(Tarnwick::ControlBindings::Action action);
    static std::string PadLabel(Tarnwick::ControlBindings::Action action);

    // Set by the content: the phrase for a player on the controller ("{PausePad} PAUSE");
    // empty keeps the localizer's phrase for every device.
    std::string PadPhrase;

    void Awake() override;
    void Update() override;

private:
    int _revision = -1;
    std::string _keysPhrase;  // the localizer's phrase as the content set it
    bool _showingPad = false;
};
