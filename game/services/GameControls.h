#pragma once
// Reads the game's actions through the player's bindings (GameOptions::Current()):
// pressed this frame by any of its keys or its controller input. While the options
// panel listens for a key to bind, and in the frame it takes one, no action reads as
// pressed, so the key being bound does not also pause or restart the game.

#include "game/services/ControlBindings.h"

namespace Tarnwick {

class GameControls {
public:
    static bool PressedThisFrame(ControlBindings::Action action);

    // On while a control listens for a key; switching it off keeps the presses of the
    // current frame silenced.
    static void SetListening(bool listening);
    static bool listening() { return _listening; }

private:
    static inline bool _listening = false;
    static inline long long _silentUntilFrame = -1;  // the frame count of the frame the key was bound in
};

}  // namespace Tarnwick
