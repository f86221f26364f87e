#pragma once
// The subscription record that only observes its callables: the subscriber owns them and
// the record stops delivering as soon as either is released. The hub never removes such a
// record by itself; it stays (and is skipped) until its token is unsubscribed. The hub
// names it GameMessengerHub::WeakGameMessageSubscription.

#include <memory>
#include <stdexcept>
#include <utility>

#include "game/core/messenger/GameMessageTypes.h"
#include "game/core/messenger/IGameMessageSubscription.h"

namespace GameMessenger::Detail {

template <GameMessageType TMessage>
class WeakGameMessageSubscription final : public Interfaces::IGameMessageSubscription {
public:
    // Throws std::invalid_argument naming "subscriptionToken", "deliveryAction" or
    // "messageFilter", checked in that order (null or empty callables count as missing).
    WeakGameMessageSubscription(std::shared_ptr<GameMessageSubscriptionToken> subscriptionToken,
                                const SharedGameMessageAction<TMessage>& deliveryAction,
                                const SharedGameMessageFilter<TMessage>& messageFilter)
        : _SubscriptionToken(std::move(subscriptionToken)) {
        if (!_SubscriptionToken) throw std::invalid_argument("subscriptionToken");
        if (!deliveryAction || !*deliveryAction) throw std::invalid_argument("deliveryAction");
        if (!messageFilter || !*messageFilter) throw std::invalid_argument("messageFilter");
        _DeliveryAction = deliveryAction;
        _MessageFilter = messageFilter;
        _acceptsAll = messageFilter == AcceptAllFilter<TMessage>();
    }

    const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const override {
        return _SubscriptionToken;
    }

    bool ShouldAttemptDelivery(const Interfaces::IGameMessage* message) const override {
        if (message == nullptr) return false;
        const TMessage* typed = AsGameMessage<TMessage>(*message);
        if (typed == nullptr) return false;
        if (_DeliveryAction.expired()) return false;
        if (_acceptsAll) return true;
        const SharedGameMessageFilter<TMessage> filter = _MessageFilter.lock();
        return filter && (*filter)(*typed);
    }

    void Deliver(const Interfaces::IGameMessage& message) const override {
        const TMessage* typed = AsGameMessage<TMessage>(message);
        if (typed == nullptr) throw std::invalid_argument("Message is not correct tyoe");
        const SharedGameMessageAction<TMessage> action = _DeliveryAction.lock();
        if (action) (*action)(*typed);
    }

private:
    std::shared_ptr<GameMessageSubscriptionToken> _SubscriptionToken;
    std::weak_ptr<GameMessageAction<TMessage>> _DeliveryAction;
    std::weak_ptr<GameMessageFilter<TMessage>> _MessageFilter;
    bool _acceptsAll = false;  // the filter is AcceptAllFilter, which never goes away
};

}  // namespace GameMessenger::Detail
