#pragma once
// One subscription as the hub and proxies see it: which token identifies it, whether a
// message is for it, and how to hand the message over.

#include <memory>

#include "game/core/messenger/IGameMessage.h"

namespace GameMessenger {
class GameMessageSubscriptionToken;
}

namespace GameMessenger::Interfaces {

class IGameMessageSubscription {
public:
    virtual ~IGameMessageSubscription() = default;

    // The token returned by Subscribe; removal matches it by identity.
    virtual const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const = 0;

    // False for nullptr, for a message of another type, or when the filter refuses it.
    virtual bool ShouldAttemptDelivery(const IGameMessage* message) const = 0;

    // Calls the subscriber; throws std::invalid_argument when the message is of another type.
    virtual void Deliver(const IGameMessage& message) const = 0;
};

}  // namespace GameMessenger::Interfaces
