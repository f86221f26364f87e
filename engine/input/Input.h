#pragma once
// What game code reads each frame: named axes, keys, mouse and touches, from the
// current runtime's InputSystem. Without one everything reads as untouched (0, false,
// no touches). Screen positions are pixels from the window's top-left corner, +Y down.

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

namespace engine {

class Input {
public:
    // "Horizontal" or "Vertical": smoothed keyboard, or the controller / injected value
    // when larger. In [-1, 1].
    static float GetAxis(const std::string& axisName);
    // The same without keyboard smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(const std::string& axisName);

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool anyKey();                 // a key or mouse button is held
    static bool anyKeyDown();             // a key or mouse button was pressed this frame

    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    // Throws std::out_of_range for an index outside [0, touchCount()).
    static Touch GetTouch(int index);
};

}  // namespace engine
