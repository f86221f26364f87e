/*
 * Tests Control as held but Q as newly pressed, so holding both down does not report again.
 */
#include "app/QuitShortcut.h"

#include "engine/input/InputSystem.h"

namespace app {

bool QuitShortcut::Pressed(const engine::InputSystem& input) {
    using engine::KeyCode;
    const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
    return control && input.GetKeyDown(KeyCode::Q);
}

}  // namespace app
