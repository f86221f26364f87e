#pragma once
// The loop-the-loop trick: every completed loop of the track starts its own "Loop the
// loop" cool-down (they stack), each scoring Common::Score::LoopTheLoop.

#include <memory>

#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

class TrickLoopTheLoop : public TrickTextBase,
                         public GameMessenger::Interfaces::IGameMessageHandler<LoopTheLoopTriggerMessage> {
public:
    void handleGameMessage(const LoopTheLoopTriggerMessage& message) override;

    void Start() override;
    void OnDestroy() override;

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};
