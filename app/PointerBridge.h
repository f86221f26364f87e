#pragma once
// Passes the mouse and touches from the input system to the UI's event system: the
// left mouse button as pointer -1, fingers as their ids from 0, in drawable pixels from
// the top-left corner. Other mouse buttons do not press the UI. A touch the system
// cancels leaves its element without a click. Listens for as long as it lives.

#include "engine/input/PointerEvent.h"

namespace engine {
class InputSystem;
}

namespace app {

class PointerBridge {
public:
    explicit PointerBridge(engine::InputSystem& input);
    ~PointerBridge();
    PointerBridge(const PointerBridge&) = delete;
    PointerBridge& operator=(const PointerBridge&) = delete;

    // Hands one input pointer event to the current runtime's UI.
    static void Forward(const engine::PointerEvent& event);

private:
    engine::InputSystem& _input;
    int _listener = 0;
};

}  // namespace app
