#pragma once
// Routes pointer events from the mouse and from touches (several at once) to the UI.
// Input (or a test) calls PointerDown / PointerMove / PointerUp with screen pixels
// (top-left origin, y down) and a pointer id: kMousePointerId for the mouse, finger ids
// from 0 for touches. Events are delivered at once, to the topmost raycast target under
// the pointer (higher canvas sortingOrder first, then later in the hierarchy):
//   enter / exit  to the object under the pointer and its ancestors as it changes; exit
//                 also when a touch ends and when the element stops being hit because it
//                 was disabled, deactivated or moved away (checked every frame);
//   down          to the first object from the hit upward with a down handler;
//   up            to the object that took the down, wherever the pointer is released;
//   click         to that object when the pointer is released over it again;
//   drag          to the first object with a drag handler, once the pointer moved
//                 dragThreshold pixels (which also rules out the click).
// Handlers are guarded: an exception is reported and the event goes on.

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;
class UISystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of its root canvas
};

class EventSystem {
public:
    static constexpr int kMousePointerId = -1;

    explicit EventSystem(UISystem& system) : _system(system) {}

    // Entry points for input: they act on the current runtime's UI; without one they do nothing.
    static void PointerDown(const Vector2& screenPosition, int pointerId = kMousePointerId);
    static void PointerMove(const Vector2& screenPosition, int pointerId = kMousePointerId);
    static void PointerUp(const Vector2& screenPosition, int pointerId = kMousePointerId);
    // The current runtime's event system, or nullptr.
    static EventSystem* current();

    void OnPointerDown(const Vector2& screenPosition, int pointerId);
    void OnPointerMove(const Vector2& screenPosition, int pointerId);
    void OnPointerUp(const Vector2& screenPosition, int pointerId);

    // Looks again at what each pointer is over, sending exit and enter for changes.
    void Refresh();
    // Forgets every pointer without sending anything (the scene is going away).
    void Reset() { _pointers.clear(); }

    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
    GameObject* RaycastTopmost(const Vector2& screenPosition) const;

    // nullptr when the pointer is unknown (a touch that ended).
    const PointerEventData* GetPointer(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

    float dragThreshold = 10.0f;  // screen pixels a pressed pointer moves before dragging starts

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the object under the pointer, then its ancestors
    };
    void UpdateHover(PointerState& pointer, GameObject* hit);

    UISystem& _system;
    std::map<int, PointerState> _pointers;
};

}  // namespace engine::ui
