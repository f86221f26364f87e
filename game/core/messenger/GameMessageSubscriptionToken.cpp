#include "game/core/messenger/GameMessageSubscriptionToken.h"

#include "game/core/messenger/IGameMessengerHub.h"

namespace GameMessenger {

void GameMessageSubscriptionToken::Dispose() {
    std::shared_ptr<Interfaces::IGameMessengerHub> hub = _Hub.lock();
    // A token not owned by a shared_ptr was never handed out by a hub: nothing to remove.
    std::shared_ptr<GameMessageSubscriptionToken> self = weak_from_this().lock();
    if (hub && self) hub->Unsubscribe(self);
}

}  // namespace GameMessenger
