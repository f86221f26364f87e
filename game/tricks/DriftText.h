#pragma once
// Scores each finished drift by its distance: Common::Score::Drift per metre, cut to a
// whole number. Drifts long enough to be announced go through a 0.3 s "sliding"
// cool-down (they stack); the others score at once, silently. Only the metres the car
// really slid (SlideRule) count: a report is cut to the distance slid since the last one,
// and a drift that leaves nothing adds nothing.

#include <memory>

#include "game/core/messages/DriftMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/SlideRule.h"
#include "game/tricks/TrickTextBase.h"

class DriftText : public TrickTextBase,
                  public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::DriftMessage> {
public:
    void handleGameMessage(const Tarnwick::Messages::DriftMessage& message) override;

    Tarnwick::UI::Tricks::SlideRule Rule;  // when the car counts as sliding

    void Start() override;
    void Update() override;

    // Metres slid by the rule since the last report (for tests).
    float slidMetres() const { return _slidMetres; }
    void OnDestroy() override;

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> driftToken;
    float _slidMetres = 0.0f;  // metres
};
