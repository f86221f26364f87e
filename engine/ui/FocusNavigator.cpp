/*
 * Keeps one focused object and a list of open scopes, and turns key and button presses into focus
 * moves, submits and cancels. Poll finds the new presses and calls Move, Submit or Cancel, which
 * work on _selected and on the scope that scope() picks from _scopes. PushScope and RemoveScope
 * change that list and let FocusScopeDefault choose the focus; Validate falls back on it too when
 * the focus is lost. Objects and scopes are held as Ref and looked up at each use, so a null
 * result simply means no focus or no scope.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

// A control without a RectTransform counts as sitting at (0, 0), so Move still weighs it as if it
// were there.
Vector2 CentreOf(const Selectable& control) {
    const auto* rect = control.gameObject()->GetComponent<RectTransform>();
    if (!rect) return Vector2(0.0f);
    const ScreenRect r = rect->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vector2 Unit(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return {-1.0f, 0.0f};
        case MoveDirection::Right: return {1.0f, 0.0f};
        case MoveDirection::Up: return {0.0f, -1.0f};  // screen pixels grow downwards
        case MoveDirection::Down: return {0.0f, 1.0f};
    }
    return {0.0f, 0.0f};
}

// Takes null, so the results of GetComponent and Ref::Get can be passed in unchecked.
bool Usable(const Selectable* control) { return control && control->focusable && control->IsInteractable(); }

}  // namespace

FocusNavigator* FocusNavigator::current() {
    UISystem* system = UISystem::Current();
    return system ? &system->focus() : nullptr;
}

FocusScope* FocusNavigator::scope() const {
    // Searches from the newest entry back. Dead or inactive scopes are passed over here and stay
    // in the list; PushScope and RemoveScope erase the dead ones.
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
        FocusScope* s = it->Get();
        if (s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
    std::vector<Selectable*> found;
    // A current scope confines the search even when it holds no usable control: the list is then
    // empty and the focus does not spill over to controls outside it.
    if (FocusScope* s = scope()) {
        for (Selectable* control : s->gameObject()->GetComponentsInChildren<Selectable>()) {
            if (Usable(control)) found.push_back(control);
        }
        return found;
    }
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return found;
    for (GameObject* root : runtime->scene().GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
            if (Usable(control)) found.push_back(control);
        }
    }
    return found;
}

// Also overwrites the current scope's memory, so passing nullptr makes the scope forget its
// control. Code that must keep that memory assigns _selected directly instead.
void FocusNavigator::Select(GameObject* object) {
    _selected = object;
    if (FocusScope* s = scope()) s->lastSelected = object;
}

// Candidates and Select work on scope(), not on the argument, so `s` has to be the current scope
// when this is called. A remembered control that is still usable comes back even with
// selectOnFocus off, because that flag is tested afterwards.
void FocusNavigator::FocusScopeDefault(FocusScope& s) {
    if (GameObject* last = s.lastSelected.Get(); last && Usable(last->GetComponent<Selectable>())) {
        _selected = last;
        return;
    }
    _selected = nullptr;
    if (!s.selectOnFocus) return;
    Selectable* first = s.firstSelected.Get();
    if (!Usable(first)) {
        const std::vector<Selectable*> controls = Candidates();
        first = controls.empty() ? nullptr : controls.front();
    }
    if (first) Select(first->gameObject());
}

void FocusNavigator::PushScope(FocusScope& s) {
    // Dropping an earlier entry for the same scope before appending keeps each scope in the list
    // once and moves a reopened one to the end.
    std::erase_if(_scopes, [&](const Ref<FocusScope>& r) { return !r || r.Get() == &s; });
    _scopes.emplace_back(&s);
    _scopeOpenedFrame = Time::frameCount();
    FocusScopeDefault(s);
}

void FocusNavigator::RemoveScope(FocusScope& s) {
    // Asked before the erase, since scope() cannot return `s` once it has left the list.
    const bool wasCurrent = scope() == &s;
    std::erase_if(_scopes, [&](const Ref<FocusScope>& r) { return !r || r.Get() == &s; });
    if (!wasCurrent) return;
    // Cleared directly, not through Select(nullptr): the next scope is already current here, and
    // Select would wipe the lastSelected it is about to restore.
    _selected = nullptr;
    if (FocusScope* next = scope()) FocusScopeDefault(*next);
}

void FocusNavigator::Move(MoveDirection direction) {
    FocusScope* s = scope();
    if (s && !s->navigable) return;
    const std::vector<Selectable*> controls = Candidates();
    if (controls.empty()) return;
    GameObject* now = _selected.Get();
    Selectable* from = now ? now->GetComponent<Selectable>() : nullptr;
    // With no usable focus, the first press only gives the focus to the first candidate, whatever
    // its direction.
    if (!Usable(from)) {
        Select(controls.front()->gameObject());
        return;
    }
    const Vector2 origin = CentreOf(*from);
    const Vector2 axis = Unit(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        if (control == from) continue;
        const Vector2 offset = CentreOf(*control) - origin;
        const float along = offset.x * axis.x + offset.y * axis.y;
        if (along <= 0.5f) continue;  // pixels: not in that direction
        // Straight ahead beats a nearer control off to the side.
        const float across = std::abs(offset.x * axis.y - offset.y * axis.x);
        // Moving right, a control at offset (100, 10) scores 100 + 2 * 10 = 120 and one at (60,
        // 40) scores 60 + 2 * 40 = 140, so the first wins although the second is nearer. On equal
        // scores the earlier candidate stays, and with no candidate in that direction the focus
        // does not move or wrap round.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    if (best) Select(best->gameObject());
}

void FocusNavigator::Submit() {
    GameObject* now = _selected.Get();
    if (!now || !Usable(now->GetComponent<Selectable>())) return;
    for (Component* component : now->GetComponents<Component>()) {
        // ISubmitHandler is not a Component, so it takes its own dynamic_cast; the Behaviour cast
        // is needed to test the enabled state and for GuardCall.
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        auto* handler = dynamic_cast<ISubmitHandler*>(component);
        if (!handler || !behaviour || !behaviour->isActiveAndEnabled()) continue;
        Scene::GuardCall(*behaviour, "OnSubmit", [&] { handler->OnSubmit(); });
    }
}

void FocusNavigator::Cancel() {
    if (FocusScope* s = scope()) s->onCancel.Invoke();
}

void FocusNavigator::Validate() {
    GameObject* now = _selected.Get();
    if (now && Usable(now->GetComponent<Selectable>())) return;
    // The scope's lastSelected is left alone, and FocusScopeDefault tests it again. This point is
    // also reached when nothing was focused, so a scope with selectOnFocus picks up a control as
    // soon as one becomes usable.
    _selected = nullptr;
    if (FocusScope* s = scope()) FocusScopeDefault(*s);
}

void FocusNavigator::Poll() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const ControllerState& pad = input->controller();
    std::array<bool, static_cast<int>(ControllerButton::Count)> pressed{};
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        // A press counts only in the poll where the button goes from up to down. The old state
        // must be read before the next line overwrites it.
        pressed[i] = pad.buttons[i] && !_buttonsBefore[i];
        _buttonsBefore[i] = pad.buttons[i];
    }
    if (_suspended) return;  // the buttons' state is still tracked, so a held press does not act on resume
    const auto padDown = [&](ControllerButton b) { return pressed[static_cast<std::size_t>(b)]; };

    // The four directions are tested independently, so two pressed in one frame both act, the
    // second starting from where the first left the focus. Submit comes after them and presses the
    // control they arrived at.
    if (input->GetKeyDown(KeyCode::UpArrow) || padDown(ControllerButton::DPadUp)) Move(MoveDirection::Up);
    if (input->GetKeyDown(KeyCode::DownArrow) || padDown(ControllerButton::DPadDown)) Move(MoveDirection::Down);
    if (input->GetKeyDown(KeyCode::LeftArrow) || padDown(ControllerButton::DPadLeft)) Move(MoveDirection::Left);
    if (input->GetKeyDown(KeyCode::RightArrow) || padDown(ControllerButton::DPadRight)) Move(MoveDirection::Right);
    // Alt+Enter is the desktop's full-screen chord, not a press of the focused button.
    const bool alt = input->GetKey(KeyCode::LeftAlt) || input->GetKey(KeyCode::RightAlt);
    const bool enter = (input->GetKeyDown(KeyCode::Return) || input->GetKeyDown(KeyCode::KeypadEnter)) && !alt;
    if (enter || padDown(ControllerButton::A)) {
        Submit();
    }
    // The press that opened a panel this frame (a game's pause key) does not also close it.
    const bool backDown =
        input->GetKeyDown(KeyCode::Escape) || padDown(ControllerButton::Start) || padDown(ControllerButton::B);
    // Submit above may itself have opened a scope in this poll; the frame check then keeps a back
    // press in the same frame from cancelling it.
    if (backDown && _scopeOpenedFrame != Time::frameCount()) Cancel();
}

// _buttonsBefore is kept, so a button held across the reset does not count as a new press.
void FocusNavigator::Reset() {
    _selected = nullptr;
    _suspended = false;
    _scopes.clear();
}

}  // namespace engine::ui
