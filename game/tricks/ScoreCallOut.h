#pragma once
// Names what scored: every score the game manager adds (ScoreAddedMessage) becomes a
// call-out of the stunt's name and its points ("AIR TIME +4"), queued on the stunt text
// display beside the detectors' own words. Survival seconds (the clock shows them) and
// scores of no points are not announced.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/Common.h"
#include "game/core/messages/ScoreAddedMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

namespace Tarnwick::UI::Tricks {

class ScoreCallOut : public engine::Behaviour,
                     public GameMessenger::Interfaces::IGameMessageHandler<Messages::ScoreAddedMessage> {
public:
    // The call-out's phrase for a score type, its "{Points}" field unfilled; nullptr for
    // the types that are not announced.
    static const char* PhraseFor(Common::Score::ScoreType scoreType);
    // Every phrase PhraseFor gives.
    static const std::vector<std::string>& Phrases();
    // The English text announced for `points` of `scoreType` ("AIR TIME +4"); empty when
    // nothing is announced.
    static std::string TextFor(int points, Common::Score::ScoreType scoreType);

    void handleGameMessage(const Messages::ScoreAddedMessage& message) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

}  // namespace Tarnwick::UI::Tricks
