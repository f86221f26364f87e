/*
 * Hands each message straight to its subscription record, with no queue and no catch, so a
 * receiver's exception travels back to the publishing loop.
 */
#include "game/core/messenger/DefaultGameMessageProxy.h"

namespace GameMessenger {

DefaultGameMessageProxy* DefaultGameMessageProxy::Instance() {
    // The hub core compares proxy pointers with this instance to let strong subscriptions skip
    // Deliver.
    static DefaultGameMessageProxy instance;
    return &instance;
}

void DefaultGameMessageProxy::Deliver(const Interfaces::IGameMessage& message,
                                      const Interfaces::IGameMessageSubscription& subscription) {
    subscription.Deliver(message);
}

}  // namespace GameMessenger
