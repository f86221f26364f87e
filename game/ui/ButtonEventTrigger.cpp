/*
 * Turns pointer events on one steering button into Left, Right and None messages, and repairs the
 * steering after a pause. The pointer handlers record the hold in _held even when the game is not
 * running, although nothing is published then. Update watches for the step from Pause to Running
 * and calls Resync, which publishes what the recorded holds now mean. Buttons under the same
 * parent consult each other's _held, so one idle button does not cancel the other's steering.
 */
#include "game/ui/ButtonEventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::ButtonEventMessage;
using State = GameManager::GameStates;

void ButtonEventTrigger::OnPointerDown(const engine::ui::PointerEventData&) {
    // Set whatever the game state, so a press made during a pause takes effect on resume. A button
    // of type None is never held and therefore sends nothing on release.
    _held = buttonType != ButtonType::None;
    if (buttonType == ButtonType::Right) TurnRight();
    else if (buttonType == ButtonType::Left) TurnLeft();
}

void ButtonEventTrigger::OnPointerUp(const engine::ui::PointerEventData&) {
    if (!_held) return;
    _held = false;
    TurnNone();
}

// Leaving the button ends the hold, so the later pointer-up finds _held false and sends no second
// None.
void ButtonEventTrigger::OnPointerExit(const engine::ui::PointerEventData&) {
    if (!_held) return;
    _held = false;
    TurnNone();
}

void ButtonEventTrigger::TurnLeft() {
    if (TrickContext::IsRunning()) TrickContext::Publish(ButtonEventMessage(this, Common::ButtonType::Left));
}

void ButtonEventTrigger::TurnRight() {
    if (TrickContext::IsRunning()) TrickContext::Publish(ButtonEventMessage(this, Common::ButtonType::Right));
}

void ButtonEventTrigger::TurnNone() {
    if (TrickContext::IsRunning()) TrickContext::Publish(ButtonEventMessage(this, Common::ButtonType::None));
}

void ButtonEventTrigger::Update() {
    GameManager* manager = GameManager::Instance();
    const State state = manager ? manager->GameState() : State::None;
    if (state == State::Running && _lastState == State::Pause) Resync();
    // Stored every frame, so one resume triggers one Resync.
    _lastState = state;
}

void ButtonEventTrigger::OnDisable() { _held = false; }

void ButtonEventTrigger::Resync() {
    if (_held) {
        if (buttonType == ButtonType::Right) TurnRight();
        else if (buttonType == ButtonType::Left) TurnLeft();
        return;
    }
    // The first button of the pair that is not held speaks for "nothing held"; a held
    // partner sends its own direction.
    engine::Transform* parent = transform()->parent();
    std::vector<ButtonEventTrigger*> pair =
        parent ? parent->gameObject()->GetComponentsInChildren<ButtonEventTrigger>() : std::vector<ButtonEventTrigger*>{this};
    for (ButtonEventTrigger* other : pair) {
        if (other->_held) return;
    }
    // With neither button held, both reach this line, but only the first in the list publishes,
    // giving one None instead of two. A button without a parent is alone in its list and speaks
    // for itself.
    if (!pair.empty() && pair.front() == this) TurnNone();
}
