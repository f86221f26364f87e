#pragma once
// Focus for keys and controllers, the counterpart of the pointer event system: one
// focused control at a time, drawn in its Selected state; Move shifts the focus to the
// nearest interactable control in a direction (by the centres of their screen rects),
// Submit presses the focused control (ISubmitHandler), Cancel raises the current
// scope's onCancel. Controls are looked for in the current FocusScope, or everywhere
// when there is none. Each frame after LateUpdate the UI system polls the keyboard
// (arrows, Enter, Escape) and the controller (d-pad, A, B, Start) through Poll(), and
// drops a focus that was destroyed, hidden or made inert.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/ControllerState.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class FocusScope;
class Selectable;

enum class MoveDirection { Left, Right, Up, Down };

class FocusNavigator {
public:
    // The current runtime's navigator, or nullptr without a UI system.
    static FocusNavigator* current();

    GameObject* selected() const { return _selected.Get(); }
    // Focuses `object` (nullptr clears); the scope remembers it.
    void Select(GameObject* object);
    bool IsSelected(const GameObject& object) const { return _selected.Get() == &object; }

    void Move(MoveDirection direction);
    void Submit();
    void Cancel();

    // The scope keys act in now, or nullptr.
    FocusScope* scope() const;
    void PushScope(FocusScope& scope);
    void RemoveScope(FocusScope& scope);

    // Reads this frame's keys and controller buttons and acts on them (not while suspended).
    void Poll();
    // While suspended the keys and buttons do not navigate: a control is listening for
    // the key a player wants to bind.
    void SetSuspended(bool suspended) { _suspended = suspended; }
    bool suspended() const { return _suspended; }
    // Drops a focus that can no longer be used and refocuses the scope.
    void Validate();
    // Forgets everything (the scene is going away).
    void Reset();

private:
    std::vector<Selectable*> Candidates() const;
    void FocusScopeDefault(FocusScope& scope);

    Ref<GameObject> _selected;
    std::vector<Ref<FocusScope>> _scopes;  // in the order they opened; the last is current
    std::array<bool, static_cast<int>(ControllerButton::Count)> _buttonsBefore{};
    bool _suspended = false;
    int _scopeOpenedFrame = -1;  // frame count when the current scope last opened
};

}  // namespace engine::ui
