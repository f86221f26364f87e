#pragma once
// The identity of one subscription, returned by every Subscribe. The hub removes a
// subscription by comparing tokens by identity (the pointer), never by contents. The
// token only observes its hub, so it may outlive it: Dispose then does nothing.

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/core/messenger/GameMessageTypes.h"

namespace GameMessenger {

namespace Interfaces {
class IGameMessengerHub;
}

class GameMessageSubscriptionToken final : public std::enable_shared_from_this<GameMessageSubscriptionToken> {
public:
    // Throws std::invalid_argument("hub") when `hub` is empty or already gone, and
    // std::out_of_range("messageType") when TMessage is not a message type (does not
    // implement IGameMessage). Create tokens with std::make_shared: Dispose needs the
    // shared owner to identify the token.
    template <class TMessage>
    GameMessageSubscriptionToken(std::weak_ptr<Interfaces::IGameMessengerHub> hub, std::type_identity<TMessage>)
        : _Hub(std::move(hub)), _MessageType(typeid(TMessage)) {
        if (_Hub.expired()) throw std::invalid_argument("hub");
        if constexpr (!GameMessageType<TMessage>) throw std::out_of_range("messageType");
    }

    GameMessageSubscriptionToken(const GameMessageSubscriptionToken&) = delete;
    GameMessageSubscriptionToken& operator=(const GameMessageSubscriptionToken&) = delete;

    // Unsubscribes this token from the hub that issued it, if that hub still exists.
    // Harmless when repeated or when the subscription is already gone.
    void Dispose();

    // The message type the subscription was made for.
    std::type_index MessageType() const { return _MessageType; }

private:
    std::weak_ptr<Interfaces::IGameMessengerHub> _Hub;
    std::type_index _MessageType;
};

}  // namespace GameMessenger
