#pragma once
// The proxy used when a subscriber names none: delivers at once, on the calling thread.
// There is one shared instance.

#include "game/core/messenger/IGameMessageProxy.h"

namespace GameMessenger {

class DefaultGameMessageProxy final : public Interfaces::IGameMessageProxy {
public:
    // The shared instance, created on first use and never destroyed before exit.
    static DefaultGameMessageProxy* Instance();

    void Deliver(const Interfaces::IGameMessage& message,
                 const Interfaces::IGameMessageSubscription& subscription) override;

private:
    DefaultGameMessageProxy() = default;
};

}  // namespace GameMessenger
