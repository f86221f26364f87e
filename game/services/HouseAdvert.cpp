/*
 * Stops game time in Awake, counts down in real time, and gives game time back exactly once, on
 * closing or on destruction. The remaining seconds drive the label and the button, and Close
 * checks them again itself.
 */
#include "game/services/HouseAdvert.h"

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"

using Tarnwick::Localization::Phrase;

void HouseAdvert::Awake() {
    _secondsLeft = CountdownSeconds;
    // The game behind the advert stands still, as on a phone where the advert covers it.
    _timeScaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    _paused = true;
}

void HouseAdvert::Start() {
    // Read again because CountdownSeconds may have been set after Awake.
    _secondsLeft = CountdownSeconds;
    if (engine::ui::Button* button = CloseButton.Get()) {
        button->SetInteractable(_secondsLeft <= 0);
        engine::Ref<HouseAdvert> self(this);
        button->onClick.AddListener([self] {
            if (HouseAdvert* advert = self.Get()) advert->Close();
        });
    }
    ShowLabel();
    StartCoroutine(Countdown());
}

// Covers an advert destroyed without Close, which would otherwise leave the game frozen.
void HouseAdvert::OnDestroy() { ResumeGame(); }

engine::Routine HouseAdvert::Countdown() {
    while (_secondsLeft > 0) {
        // A wait in game time would not end here, as the time scale is 0.
        engine::WaitForSecondsRealtime second{1.0f};
        co_await second;
        --_secondsLeft;
        ShowLabel();
    }
    if (engine::ui::Button* button = CloseButton.Get()) button->SetInteractable(true);
}

void HouseAdvert::ShowLabel() {
    engine::ui::Text* label = CloseLabel.Get();
    if (!label) return;
    label->SetText(_secondsLeft > 0
                       ? std::to_string(_secondsLeft)
                       : engine::services::Localization::Instance().GetLocalizedString(Phrase("CLOSE")));
}

void HouseAdvert::Close() {
    if (_closed || _secondsLeft > 0) return;
    _closed = true;
    // Time runs again before the provider is told, so its callback finds the earlier time scale.
    ResumeGame();
    if (OnClosed) OnClosed();
    engine::Destroy(gameObject());
}

void HouseAdvert::ResumeGame() {
    // Close is followed by OnDestroy; the second call must not overwrite a time scale set in
    // between.
    if (!_paused) return;
    _paused = false;
    engine::Time::SetTimeScale(_timeScaleBefore);
}
