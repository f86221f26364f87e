#include "app/PointerBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace app {

using engine::PointerEventType;
using engine::ui::EventSystem;

namespace {
// Far off every screen: releasing there ends a press without clicking anything.
constexpr float kNowhere = -1.0e6f;  // pixels
}  // namespace

PointerBridge::PointerBridge(engine::InputSystem& input) : _input(input) {
    _listener = _input.AddPointerListener(&PointerBridge::Forward);
}

PointerBridge::~PointerBridge() { _input.RemovePointerListener(_listener); }

void PointerBridge::Forward(const engine::PointerEvent& event) {
    int id = event.pointerId;
    if (!event.isTouch) {
        // Moves come as the left button's; the right and middle buttons do not press.
        if (event.type != PointerEventType::Move && id != EventSystem::kMousePointerId) return;
        id = EventSystem::kMousePointerId;
    }
    switch (event.type) {
        case PointerEventType::Down: EventSystem::PointerDown(event.position, id); return;
        case PointerEventType::Move: EventSystem::PointerMove(event.position, id); return;
        case PointerEventType::Up: EventSystem::PointerUp(event.position, id); return;
        case PointerEventType::Cancel:
            // Released off screen, with no move first (a move there could start a drag).
            EventSystem::PointerUp({kNowhere, kNowhere}, id);
            return;
    }
}

}  // namespace app
