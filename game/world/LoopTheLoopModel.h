#pragma once
// Pairs the passes of a loop-the-loop's two end triggers into a completed loop: a second
// pass within one second of the first publishes LoopComplete. Either end may come first,
// so a loop driven backwards counts too.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

class LoopTheLoopModel : public engine::Behaviour,
                         public GameMessenger::Interfaces::IGameMessageHandler<LoopTheLoopTriggerMessage> {
public:
    void handleGameMessage(const LoopTheLoopTriggerMessage& message) override;

    bool waitingForSecondEnd() const { return loopEnter; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Cancel();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
    bool loopEnter = false;         // one end was passed and the second is awaited
    engine::Coroutine loopRoutine;  // the running one-second cancel routine
};
