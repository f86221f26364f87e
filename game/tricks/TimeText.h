#pragma once
// The run clock of the heads-up display: once a second of game time it shows the play
// time as minutes and seconds ("01:15") and adds one Time point for every whole second
// of play since the last tick (silently, 0.1 s after the tick). While the idle
// countdown runs the clock blinks between its own colour and warningColor.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/core/messages/SuicideMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

namespace engine::ui {
class Text;
}

class TimeText : public TrickTextBase,
                 public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::SuicideMessage> {
public:
    // Seconds of game time between ticks.
    static constexpr float TickSeconds = 1.0f;

    engine::Color warningColor{1.0f, 0.2f, 0.1f, 1.0f};  // RGBA in [0, 1]

    // "mm:ss" of whole seconds; minutes restart at 0 after 59, hours are not shown.
    static std::string Format(float seconds);

    void handleGameMessage(const Tarnwick::Messages::SuicideMessage& message) override;

    void Start() override;
    void OnDestroy() override;

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    engine::Routine Tick();
    void UpdateTime();
    void ColorChange();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
    engine::Ref<engine::ui::Text> text;
    engine::Color originalColor{1.0f};  // the text's face colour at start
    bool isChanged = false;             // the warning colour is showing
    bool suicideTimerStarted = false;
    int oldSecond = -1;          // seconds part at the last blink
    int lastTimeAsSeconds = 0;   // whole seconds of play already scored
};
