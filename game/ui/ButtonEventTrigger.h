#pragma once
// A press-and-hold steering button: down steers to full lock, up or sliding off the
// button straightens the wheels, or, when the other button of the pair is still held,
// steers that way. Only while the game runs. A release during a pause is
// not sent (the game is not running), so on every resume the pair of buttons tells the
// car again what is held then.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/GameManager.h"

class ButtonEventTrigger : public engine::Behaviour,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IPointerExitHandler {
public:
    enum class ButtonType : int { None = 0, Left = 1, Right = 2 };

    ButtonType buttonType = ButtonType::None;  // set by the scene

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(const engine::ui::PointerEventData& eventData) override;

    void TurnLeft();
    void TurnRight();
    void TurnNone();

    // Held by a pointer now.
    bool held() const { return _held; }

    void Update() override;
    void OnDisable() override;

private:
    // After a pause: the held button steers; with none held, straight ahead.
    void Resync();
    void Release();
    // Sends this button's direction.
    void TurnHeld();
    // This button and its partner, in the scene's order.
    std::vector<ButtonEventTrigger*> Pair();

    bool _held = false;
    GameManager::GameStates _lastState = GameManager::GameStates::None;
};
