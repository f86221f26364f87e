/*
 * Listens to window events while enabled and passes a loss of focus to the ButtonEvent on the same
 * object.
 */
#include "game/ui/FocusLossPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/ButtonEvent.h"

void FocusLossPause::OnEnable() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // The callback holds a Ref rather than a bare pointer, so it can check that this object still
    // exists.
    engine::Ref<FocusLossPause> self(this);
    _listener = input->AddWindowEventListener([self](const engine::WindowEvent& event) {
        FocusLossPause* pauser = self.Get();
        if (!pauser) return;
        if (event.type != engine::WindowEventType::FocusLost && event.type != engine::WindowEventType::Minimized) return;
        GameManager* manager = GameManager::Instance();
        // PauseButton is a toggle, so this test is essential: minimising may also report a lost
        // focus, and a second call would resume the game.
        if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
        if (auto* handlers = pauser->GetComponent<Tarnwick::ButtonEvent>()) handlers->PauseButton();
    });
}

void FocusLossPause::OnDisable() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input && _listener) input->RemoveWindowEventListener(_listener);
    _listener = 0;
}
