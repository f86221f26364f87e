/*
 * Tests an action's two keys and then its controller input against the current input system,
 * unless the static state written by SetListening silences it.
 */
#include "game/services/GameControls.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/services/GameOptions.h"

namespace Tarnwick {

bool GameControls::PressedThisFrame(ControlBindings::Action action) {
    if (_listening || engine::Time::frameCount() == _silentUntilFrame) return false;
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return false;
    const ControlBindings& controls = GameOptions::Current().Controls;
    for (int slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
        if (input->GetKeyDown(controls.Key(action, slot))) return true;
    }
    return input->GetControllerInputDown(controls.Pad(action));
}

void GameControls::SetListening(bool listening) {
    // Only the change from on to off marks the frame; a repeated call with false silences nothing.
    if (_listening && !listening) _silentUntilFrame = engine::Time::frameCount();
    _listening = listening;
}

}  // namespace Tarnwick
