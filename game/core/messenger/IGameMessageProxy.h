#pragma once
// A delivery proxy stands between the hub and a subscription: the hub hands it each
// message and the subscription, and the proxy decides how (or whether) to deliver, for
// example by marshalling onto another thread. Proxies are not owned by the hub.

#include "game/core/messenger/IGameMessage.h"
#include "game/core/messenger/IGameMessageSubscription.h"

namespace GameMessenger::Interfaces {

class IGameMessageProxy {
public:
    virtual ~IGameMessageProxy() = default;

    virtual void Deliver(const IGameMessage& message, const IGameMessageSubscription& subscription) = 0;
};

}  // namespace GameMessenger::Interfaces
