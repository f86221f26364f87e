#pragma once
// The full-screen advert the local advert provider shows on the phone platforms: the
// game advertising itself. The game stands still while it covers the screen; its close
// button counts down a few seconds of real time before it can be pressed, and pressing
// it tells the advert provider that the player closed the advert.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HouseAdvert : public engine::Behaviour {
public:
    int CountdownSeconds = 5;  // real seconds before the close button can be pressed
    engine::Ref<engine::ui::Button> CloseButton;  // set by the content
    engine::Ref<engine::ui::Text> CloseLabel;     // the seconds left, then the close word
    std::function<void()> OnClosed;               // the provider's close, called once

    // Seconds left before the button works; 0 once it does.
    int SecondsLeft() const { return _secondsLeft; }
    // Closes the advert when the countdown is over; does nothing before or after.
    void Close();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    void ShowLabel();
    void ResumeGame();

    int _secondsLeft = 0;
    float _timeScaleBefore = 1.0f;
    bool _paused = false;
    bool _closed = false;
};
