#pragma once
// A mouse or touch event as the user interface receives it (InputSystem::
// AddPointerListener), so the UI can hit-test buttons without depending on input.

#include "engine/math/Types.h"

namespace engine {

enum class PointerEventType {
    Down,    // button pressed or finger touched down
    Up,      // button released or finger lifted
    Move,    // the pointer moved (mouse with or without a button held, or a finger)
    Cancel,  // the system took the touch away: treat as leaving without a click
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    // Mouse: -1 left button (and plain moves), -2 right, -3 middle. Touch: the finger id (0, 1, ...).
    int pointerId = -1;
    bool isTouch = false;
    Vector2 position{};  // pixels from the window's top-left corner, +Y down
};

}  // namespace engine
