/*
 * Start launches Tick, an endless coroutine that calls UpdateTime and then waits. UpdateTime
 * writes the clock, hands newly played seconds to a delayed AddScore and, while
 * suicideTimerStarted is set, swaps the colour. handleGameMessage only switches that flag and
 * restores the colour, so the blinking itself follows the ticks.
 */
#include "game/tricks/TimeText.h"

#include <cstdio>
#include <exception>

#include "engine/services/CrashReport.h"
#include "engine/ui/Text.h"
#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::SuicideMessage;

std::string TimeText::Format(float seconds) {
    // Negative times become 0 and the cast drops the fraction: 75.9 becomes 75 and reads "01:15",
    // while 3600 reads "00:00".
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (whole / 60) % 60, whole % 60);
    return buffer;
}

void TimeText::Start() {
    try {
        text = GetComponent<engine::ui::Text>();
        // Read before the first blink, while the text still has its own colour; ColorChange and
        // Stop both return to this value.
        if (engine::ui::Text* t = text.Get()) originalColor = t->faceColor();
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "TimeText.Start");
    }
    token = TrickContext::Subscribe<SuicideMessage>(this, &TimeText::handleGameMessage);
    StartCoroutine(Tick());
}

void TimeText::OnDestroy() { TrickContext::Unsubscribe(token); }

engine::Routine TimeText::Tick() {
    for (;;) {
        UpdateTime();
        engine::WaitForSeconds wait{TickSeconds};
        co_await wait;
    }
}

void TimeText::UpdateTime() {
    engine::ui::Text* t = text.Get();
    if (!t || !TrickContext::IsRunning()) return;
    const float time = GameManager::Instance()->GameTime();
    t->SetText(Format(time));

    const int wholeSeconds = static_cast<int>(time);
    // Counting from the last tick's second keeps late ticks from losing points: 12 followed by 14
    // gains 2, and a second tick within 14 gains 0.
    const int gained = wholeSeconds - lastTimeAsSeconds;
    if (gained > 0) StartCoroutine(AddScore(gained));
    lastTimeAsSeconds = wholeSeconds;

    const int secondsPart = wholeSeconds % 60;
    // oldSecond limits the blink to one swap for each new clock second, even if two ticks fall in
    // the same one.
    if (suicideTimerStarted && secondsPart != oldSecond) {
        ColorChange();
        oldSecond = secondsPart;
    }
}

void TimeText::ColorChange() {
    if (engine::ui::Text* t = text.Get()) t->SetColor(isChanged ? originalColor : warningColor);
    isChanged = !isChanged;
}

void TimeText::handleGameMessage(const SuicideMessage& message) {
    switch (message.Content()) {
        case Common::SuicideMessageType::Start: suicideTimerStarted = true; break;
        case Common::SuicideMessageType::Stop:
            suicideTimerStarted = false;
            // The last blink may have left the warning colour showing, so the original is put back
            // here.
            if (engine::ui::Text* t = text.Get()) t->SetColor(originalColor);
            break;
        default: break;
    }
}

engine::Routine TimeText::AddScore(int value) {
    engine::WaitForSeconds wait{0.1f};
    co_await wait;
    TrickContext::AddScore(value, Common::Score::ScoreType::Time);
}
