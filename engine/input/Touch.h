#pragma once
// One finger on the screen, as the frame sees it.

#include "engine/math/Types.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger touched down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it lifted this frame (gone next frame)
    Canceled,    // the system took it away this frame (gone next frame)
};

struct Touch {
    int fingerId = 0;          // stable while the finger is down; the lowest free number from 0
    Vector2 position{};        // pixels from the window's top-left corner, +Y down
    Vector2 deltaPosition{};   // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
