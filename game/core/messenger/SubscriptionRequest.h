#pragma once
// A typed Subscribe call reduced to what a hub's untyped core needs. Templates cannot be
// virtual, so IGameMessengerHub's typed operations build one of these (For<TMessage>,
// which also checks the arguments) and pass it to the hub's virtual AddSubscriptionInternal.
// The hub calls createToken and createSubscription while it holds its lock.

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/GameMessageTypes.h"
#include "game/core/messenger/IGameMessageProxy.h"
#include "game/core/messenger/IGameMessageSubscription.h"
#include "game/core/messenger/StrongGameMessageSubscription.h"
#include "game/core/messenger/WeakGameMessageSubscription.h"

namespace GameMessenger {

struct SubscriptionRequest {
    using TokenPtr = std::shared_ptr<GameMessageSubscriptionToken>;

    // The subscribed type (TMessage).
    std::type_index messageType;
    // True when a message's run-time type is the subscribed type or derived from it.
    bool (*isMessageOfType)(const Interfaces::IGameMessage& message);
    // Makes the token for the hub that is adding the subscription.
    TokenPtr (*createToken)(std::weak_ptr<Interfaces::IGameMessengerHub> hub);
    // Makes the strong or weak record from the token and the callables below.
    std::unique_ptr<Interfaces::IGameMessageSubscription> (*createSubscription)(const SubscriptionRequest& request,
                                                                                TokenPtr token);
    // The GameMessageAction<TMessage> and GameMessageFilter<TMessage>, never null.
    std::shared_ptr<void> deliveryAction;
    std::shared_ptr<void> messageFilter;
    bool strongReference = true;
    Interfaces::IGameMessageProxy* proxy = nullptr;
    // Strong and unfiltered: every message of the subscribed type is attempted, so the
    // hub may skip asking the record.
    bool attemptsEveryMessageOfType = false;
    // Calls the action with a message known to be of the subscribed type: exactly what a
    // strong record's Deliver does once its type test has passed, so for strong records
    // the hub may call it directly. deliveryTarget is the object it calls: the
    // std::function in deliveryAction, or (after CallDirectly) the callable stored in it.
    void (*invokeDeliveryAction)(const void* deliveryTarget, const Interfaces::IGameMessage& message) = nullptr;
    const void* deliveryTarget = nullptr;

    // Throws std::invalid_argument naming the first missing argument, in the order
    // "deliveryAction", "messageFilter", "proxy" (null or empty callables are missing).
    template <GameMessageType TMessage>
    static SubscriptionRequest For(SharedGameMessageAction<TMessage> deliveryAction,
                                   SharedGameMessageFilter<TMessage> messageFilter, bool strongReference,
                                   Interfaces::IGameMessageProxy* proxy) {
        if (!deliveryAction || !*deliveryAction) throw std::invalid_argument("deliveryAction");
        if (!messageFilter || !*messageFilter) throw std::invalid_argument("messageFilter");
        if (proxy == nullptr) throw std::invalid_argument("proxy");
        const bool acceptsAll = messageFilter == AcceptAllFilter<TMessage>();
        const void* target = deliveryAction.get();
        return SubscriptionRequest{
            .messageType = std::type_index(typeid(TMessage)),
            .isMessageOfType = [](const Interfaces::IGameMessage& message) {
                return AsGameMessage<TMessage>(message) != nullptr;
            },
            .createToken = [](std::weak_ptr<Interfaces::IGameMessengerHub> hub) {
                return std::make_shared<GameMessageSubscriptionToken>(std::move(hub), std::type_identity<TMessage>{});
            },
            .createSubscription = &CreateSubscription<TMessage>,
            .deliveryAction = std::move(deliveryAction),
            .messageFilter = std::move(messageFilter),
            .strongReference = strongReference,
            .proxy = proxy,
            .attemptsEveryMessageOfType = strongReference && acceptsAll,
            .invokeDeliveryAction = [](const void* action, const Interfaces::IGameMessage& message) {
                (*static_cast<const GameMessageAction<TMessage>*>(action))(KnownGameMessage<TMessage>(message));
            },
            .deliveryTarget = target};
    }

    // When the action was made from a callable of the known type TAction, lets the hub
    // call that callable where std::function keeps it, saving std::function's own
    // indirection. The callable is called as std::function would call it.
    template <GameMessageType TMessage, class TAction>
    void CallDirectly() {
        auto* action = static_cast<GameMessageAction<TMessage>*>(deliveryAction.get());
        TAction* callable = action->template target<TAction>();
        if (callable == nullptr) return;
        deliveryTarget = callable;
        invokeDeliveryAction = [](const void* target, const Interfaces::IGameMessage& message) {
            (*static_cast<TAction*>(const_cast<void*>(target)))(KnownGameMessage<TMessage>(message));
        };
    }

private:
    template <GameMessageType TMessage>
    static std::unique_ptr<Interfaces::IGameMessageSubscription> CreateSubscription(const SubscriptionRequest& request,
                                                                                    TokenPtr token) {
        auto action = std::static_pointer_cast<GameMessageAction<TMessage>>(request.deliveryAction);
        auto filter = std::static_pointer_cast<GameMessageFilter<TMessage>>(request.messageFilter);
        if (request.strongReference) {
            return std::make_unique<Detail::StrongGameMessageSubscription<TMessage>>(std::move(token), std::move(action),
                                                                                    std::move(filter));
        }
        return std::make_unique<Detail::WeakGameMessageSubscription<TMessage>>(std::move(token), action, filter);
    }
};

}  // namespace GameMessenger
