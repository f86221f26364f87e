#pragma once
// What a pointer handler is told: which pointer (the mouse is -1, touches are their
// finger ids from 0), where it is in screen pixels (top-left origin, y down, drawable
// pixels) and which objects it is over and pressing.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = -1;
    Vector2 position{0.0f};       // screen pixels, now
    Vector2 pressPosition{0.0f};  // screen pixels, where the pointer went down
    Vector2 delta{0.0f};          // screen pixels moved since the last event
    bool isDown = false;          // pressed (touching, or the mouse button held)
    bool eligibleForClick = false;  // no drag has started since the press
    bool dragging = false;
    Ref<GameObject> pointerCurrentRaycast;  // topmost raycast target under the pointer
    Ref<GameObject> pointerEnter;           // object that last received pointer enter
    Ref<GameObject> pointerPress;           // object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;        // object hit by the press
    Ref<GameObject> pointerDrag;            // object receiving drag events
};

}  // namespace engine::ui
