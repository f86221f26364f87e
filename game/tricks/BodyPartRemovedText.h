#pragma once
// The dismember trick: a part breaking off the car. Parts lost less than a cool-down
// apart restart the "DISMEMBERED" wait and score Common::Score::PartRemove once in all.

#include <memory>

#include "game/core/messages/BodyPartMessageDisplay.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

class BodyPartRemovedText
    : public TrickTextBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::BodyPartMessageDisplay> {
public:
    void handleGameMessage(const Tarnwick::Messages::BodyPartMessageDisplay& message) override;

    void Start() override;
    void OnDestroy() override;

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(int value) override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};
