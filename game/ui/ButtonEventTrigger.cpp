/*
 * Tracks whether a pointer holds this steering button and publishes the matching direction while
 * the game runs. The two buttons under one parent cooperate: each reads the other's _held, so a
 * release hands the steering over instead of always straightening. Update watches for the change
 * from Pause to Running and then sends the held direction again.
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
    // Recorded in every game state, although the message goes out only while running; a press made
    // during a pause is thus picked up by Resync.
    _held = buttonType != ButtonType::None;
    TurnHeld();
}

void ButtonEventTrigger::OnPointerUp(const engine::ui::PointerEventData&) { Release(); }

void ButtonEventTrigger::OnPointerExit(const engine::ui::PointerEventData&) { Release(); }

// With both buttons held the one pressed last steers; letting it go hands the steering
// back to the finger still on the other one.
void ButtonEventTrigger::Release() {
    // Sliding off and then lifting the finger calls this twice; the second call stops here, so it
    // cannot straighten the wheels while the partner steers.
    if (!_held) return;
    _held = false;
    for (ButtonEventTrigger* other : Pair()) {
        if (other != this && other->_held) {
            other->TurnHeld();
            return;
        }
    }
    TurnNone();
}

// Translates this class's own ButtonType into the matching message; a button set to None sends
// nothing.
void ButtonEventTrigger::TurnHeld() {
    if (buttonType == ButtonType::Right) TurnRight();
    else if (buttonType == ButtonType::Left) TurnLeft();
}

std::vector<ButtonEventTrigger*> ButtonEventTrigger::Pair() {
    engine::Transform* parent = transform()->parent();
    // Without a parent there is no partner to find, so the button stands alone.
    return parent ? parent->gameObject()->GetComponentsInChildren<ButtonEventTrigger>()
                  : std::vector<ButtonEventTrigger*>{this};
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
    _lastState = state;
}

// Forgets the hold without sending a direction.
void ButtonEventTrigger::OnDisable() { _held = false; }

void ButtonEventTrigger::Resync() {
    if (_held) {
        TurnHeld();
        return;
    }
    // The first button of the pair that is not held speaks for "nothing held"; a held
    // partner sends its own direction.
    const std::vector<ButtonEventTrigger*> pair = Pair();
    for (ButtonEventTrigger* other : pair) {
        if (other->_held) return;
    }
    // Both buttons run this on the same resume; letting only the first one speak sends a single
    // None instead of two.
    if (!pair.empty() && pair.front() == this) TurnNone();
}
