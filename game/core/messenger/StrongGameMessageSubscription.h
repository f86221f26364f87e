#pragma once
// The subscription record that owns its callables: it keeps delivering until its token
// is unsubscribed. The hub names it GameMessengerHub::StrongGameMessageSubscription; it
// lives in its own header so the typed front end of every hub can build it.

#include <memory>
#include <stdexcept>
#include <utility>

#include "game/core/messenger/GameMessageTypes.h"
#include "game/core/messenger/IGameMessageSubscription.h"

namespace GameMessenger::Detail {

template <GameMessageType TMessage>
class StrongGameMessageSubscription final : public Interfaces::IGameMessageSubscription {
public:
    // Throws std::invalid_argument naming "subscriptionToken", "deliveryAction" or
    // "messageFilter", checked in that order (null or empty callables count as missing).
    StrongGameMessageSubscription(std::shared_ptr<GameMessageSubscriptionToken> subscriptionToken,
                                  SharedGameMessageAction<TMessage> deliveryAction,
                                  SharedGameMessageFilter<TMessage> messageFilter)
        : _SubscriptionToken(std::move(subscriptionToken)),
          _DeliveryAction(std::move(deliveryAction)),
          _MessageFilter(std::move(messageFilter)) {
        if (!_SubscriptionToken) throw std::invalid_argument("subscriptionToken");
        if (!_DeliveryAction || !*_DeliveryAction) throw std::invalid_argument("deliveryAction");
        if (!_MessageFilter || !*_MessageFilter) throw std::invalid_argument("messageFilter");
        _acceptsAll = _MessageFilter == AcceptAllFilter<TMessage>();
    }

    const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const override {
        return _SubscriptionToken;
    }

    bool ShouldAttemptDelivery(const Interfaces::IGameMessage* message) const override {
        if (message == nullptr) return false;
        const TMessage* typed = AsGameMessage<TMessage>(*message);
        if (typed == nullptr) return false;
        return _acceptsAll || (*_MessageFilter)(*typed);
    }

    void Deliver(const Interfaces::IGameMessage& message) const override {
        const TMessage* typed = AsGameMessage<TMessage>(message);
        if (typed == nullptr) throw std::invalid_argument("Message is not the correct type");
        (*_DeliveryAction)(*typed);
    }

private:
    std::shared_ptr<GameMessageSubscriptionToken> _SubscriptionToken;
    SharedGameMessageAction<TMessage> _DeliveryAction;
    SharedGameMessageFilter<TMessage> _MessageFilter;
    bool _acceptsAll = false;  // the filter is AcceptAllFilter: no need to call it
};

}  // namespace GameMessenger::Detail
