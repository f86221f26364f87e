#pragma once
// The live drift counter's text: counts tenths of a second while the car slides
// (paused by a stop of the slide, a take-off or a rear lift; resumed by any other wheel
// change or a new slide), becomes visible at ScoreDisplayThreshold tenths and shows
// "Sliding N" (CounterPhrase, in the player's language) with N counted from there. When
// removed it adds N points and plays its removal clip, whose end destroys the whole counter.
// It counts only while the car really slides (SlideRule), not on the wheels' slip alone.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Common.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/services/TextLocalizer.h"
#include "game/tricks/IAnimationBase.h"
#include "game/tricks/SlideRule.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::UI::Tricks {

class DriftTimeText : public MonoBase,
                      public Tarnwick::Interfaces::IAnimationBase,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::DriftMessageSimple>,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::WheelsOffGroundMessage> {
public:
    // The removal clip's end event name.
    static constexpr const char* FinishedEventName = "OnAnimationFinished";
    // The counter's words; {Count} is sliding().
    static constexpr const char* CounterPhrase = Tarnwick::Localization::Phrase("Sliding {Count}");

    // Tenths of a second at which the text shows; also the offset taken off the count.
    int ScoreDisplayThreshold = 3;
    SlideRule Rule;  // when the car counts as sliding

    // max(0, score - ScoreDisplayThreshold + 1): the points the counter is worth.
    int GetCorrectedScore() const;
    // GetCorrectedScore() as decimal text.
    std::string sliding() const { return std::to_string(GetCorrectedScore()); }

    void handleGameMessage(const Messages::DriftMessageSimple& message) override;
    void handleGameMessage(const Messages::WheelsOffGroundMessage& message) override;

    using MonoBase::OnRemove;
    // Adds the points and plays the removal clip.
    void OnRemove() override;
    // The removal clip has ended: the counter's root (two levels up) goes.
    void OnAnimationFinished() override;
    void OnAnimationEvent(const std::string& functionName) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For tests and tools.
    float countedSeconds() const { return total; }
    int tenths() const { return score; }

private:
    float total = 0.0f;  // seconds of counting
    int score = 0;       // tenths of a second
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<Tarnwick::Localization::TextLocalizer> _localizer;  // writes timeText
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> driftToken, wheelToken;
};

}  // namespace Tarnwick::UI::Tricks
