#pragma once
// One raw input event, from the device backend or injected by a test or a bot. The
// input system applies them in order at the start of a frame.

#include <string>

#include "engine/input/ControllerState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/WindowEvent.h"
#include "engine/math/Types.h"

namespace engine {

struct InputEvent {
    enum class Type {
        Key,                   // key, down
        MouseMove,             // position
        MouseButton,           // button, down, position
        Touch,                 // fingerId, phase, position
        Window,                // window
        ControllerAxis,        // axis, value
        ControllerButton,      // controllerButton, down
        ControllerConnection,  // down = connected
        AxisOverride,          // axisName, value (a scripted axis value, held until changed)
    };

    Type type = Type::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int button = 0;               // mouse: 0 left, 1 right, 2 middle
    Vector2 position{};           // pixels from the window's top-left corner, +Y down
    bool synthesizedFromTouch = false;  // a mouse event the system made from a finger
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    WindowEvent window;
    ControllerAxis axis = ControllerAxis::LeftX;
    ControllerButton controllerButton = ControllerButton::A;
    float value = 0.0f;
    std::string axisName;
};

}  // namespace engine
