#pragma once
// The keyboard way out of the game: Ctrl+Q, as desktop programs have it (closing the
// window is the other). Read from the input system like any key, so a replay quits on
// the same frame as the game it recorded.

namespace engine {
class InputSystem;
}

namespace app {

class QuitShortcut {
public:
    // True in the frame Q goes down while either Control key is held.
    static bool Pressed(const engine::InputSystem& input);
};

}  // namespace app
