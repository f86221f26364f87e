#pragma once
// The message hub as components see it. C++ templates cannot be virtual, so the typed
// operations are non-virtual templates here that check their arguments and forward to a
// small untyped core (the protected virtuals) that each hub implements.
//
// Subscribe overloads (TMessage is always given explicitly: Subscribe<SpeedMessage>(...)):
//   (deliveryAction)                                         always-filter, strong, default proxy
//   (deliveryAction, proxy)                                  always-filter, strong, given proxy
//   (deliveryAction, useStrongReferences)                    always-filter, given, default proxy
//   (deliveryAction, useStrongReferences, proxy)             always-filter, given, given proxy
//   (deliveryAction, messageFilter)                          given filter, strong, default proxy
//   (deliveryAction, messageFilter, proxy)                   given filter, strong, given proxy
//   (deliveryAction, messageFilter, useStrongReferences)     given filter, given, default proxy
//   (deliveryAction, messageFilter, useStrongReferences, proxy)
// GameMessengerHub adds (deliveryAction, proxy, useStrongReferences). The first row also
// has a form for any function object (a lambda): it is stored in a std::function like
// the others, and its type is kept so the hub can call it without std::function's
// indirection.
//
// Overloads without useStrongReferences take plain std::function objects and always hold
// them strongly. Overloads with useStrongReferences take the callables as
// std::shared_ptr<std::function<...>> (SharedGameMessageAction / SharedGameMessageFilter):
// true keeps a shared owner in the hub; false keeps only a weak_ptr, so the subscription
// stops delivering once the subscriber releases its callable.
//
// Missing arguments (empty std::function, null shared_ptr, null proxy) throw
// std::invalid_argument naming "deliveryAction", "messageFilter" or "proxy", in that order.
// A null proxy literal is ambiguous with a filter: write static_cast<IGameMessageProxy*>(nullptr).
// Subscribe returns nullptr when the hub's lock could not be taken in time.

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/core/messenger/DefaultGameMessageProxy.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/GameMessageTypes.h"
#include "game/core/messenger/IGameMessage.h"
#include "game/core/messenger/IGameMessageProxy.h"
#include "game/core/messenger/SubscriptionRequest.h"

namespace GameMessenger::Interfaces {

class IGameMessengerHub {
public:
    using TokenPtr = std::shared_ptr<GameMessageSubscriptionToken>;

    virtual ~IGameMessengerHub() = default;

    template <GameMessageType TMessage>
    TokenPtr Subscribe(GameMessageAction<TMessage> deliveryAction) {
        return Add<TMessage>(Share(std::move(deliveryAction)), AcceptAllFilter<TMessage>(), true, DefaultProxy());
    }
    // The same for a lambda (or other function object): it is stored in a
    // GameMessageAction as usual, and the hub remembers its type to call it directly.
    template <GameMessageType TMessage, class TAction>
        requires DirectlyCallableAction<TAction, TMessage>
    TokenPtr Subscribe(TAction deliveryAction) {
        auto action = std::make_shared<GameMessageAction<TMessage>>(std::move(deliveryAction));
        SubscriptionRequest request =
            SubscriptionRequest::For<TMessage>(std::move(action), AcceptAllFilter<TMessage>(), true, DefaultProxy());
        request.CallDirectly<TMessage, TAction>();
        return AddSubscriptionInternal(request);
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(GameMessageAction<TMessage> deliveryAction, IGameMessageProxy* proxy) {
        return Add<TMessage>(Share(std::move(deliveryAction)), AcceptAllFilter<TMessage>(), true, proxy);
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(SharedGameMessageAction<TMessage> deliveryAction, bool useStrongReferences) {
        return Add<TMessage>(std::move(deliveryAction), AcceptAllFilter<TMessage>(), useStrongReferences, DefaultProxy());
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(SharedGameMessageAction<TMessage> deliveryAction, bool useStrongReferences,
                       IGameMessageProxy* proxy) {
        return Add<TMessage>(std::move(deliveryAction), AcceptAllFilter<TMessage>(), useStrongReferences, proxy);
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(GameMessageAction<TMessage> deliveryAction, GameMessageFilter<TMessage> messageFilter) {
        return Add<TMessage>(Share(std::move(deliveryAction)), Share(std::move(messageFilter)), true, DefaultProxy());
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(GameMessageAction<TMessage> deliveryAction, GameMessageFilter<TMessage> messageFilter,
                       IGameMessageProxy* proxy) {
        return Add<TMessage>(Share(std::move(deliveryAction)), Share(std::move(messageFilter)), true, proxy);
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(SharedGameMessageAction<TMessage> deliveryAction, SharedGameMessageFilter<TMessage> messageFilter,
                       bool useStrongReferences) {
        return Add<TMessage>(std::move(deliveryAction), std::move(messageFilter), useStrongReferences, DefaultProxy());
    }

    template <GameMessageType TMessage>
    TokenPtr Subscribe(SharedGameMessageAction<TMessage> deliveryAction, SharedGameMessageFilter<TMessage> messageFilter,
                       bool useStrongReferences, IGameMessageProxy* proxy) {
        return Add<TMessage>(std::move(deliveryAction), std::move(messageFilter), useStrongReferences, proxy);
    }

    // Removes the subscription the token identifies; the type plays no part. Throws
    // std::invalid_argument("subscriptionToken") for nullptr; does nothing for a token that
    // is not (or no longer) registered, or when the lock could not be taken in time.
    template <GameMessageType TMessage>
    void Unsubscribe(const TokenPtr& subscriptionToken) {
        Unsubscribe(subscriptionToken);
    }
    void Unsubscribe(const TokenPtr& subscriptionToken) {
        if (!subscriptionToken) throw std::invalid_argument("subscriptionToken");
        RemoveSubscriptionInternal(subscriptionToken);
    }

    // Delivers the message to every matching subscription, in subscription order, on this
    // thread, before returning. The set of receivers is fixed when publishing begins.
    template <GameMessageType TMessage>
    void Publish(const TMessage& message) {
        PublishInternal(message);
    }
    // Throws std::invalid_argument("message") for nullptr.
    template <GameMessageType TMessage>
    void Publish(const TMessage* message) {
        if (message == nullptr) throw std::invalid_argument("message");
        PublishInternal(*message);
    }

    // Delivers on a worker thread and returns at once; `callback` (if not empty) runs on
    // the worker once the delivery has finished. The message is copied as a TMessage, so
    // a message whose run-time type is not exactly TMessage is refused (it would be
    // sliced) with std::invalid_argument; pass such messages as a shared_ptr instead.
    template <GameMessageType TMessage>
    void PublishAsync(const TMessage& message) {
        PublishAsync(message, std::function<void()>());
    }
    template <GameMessageType TMessage>
    void PublishAsync(const TMessage& message, std::function<void()> callback) {
        static_assert(std::is_copy_constructible_v<TMessage>, "PublishAsync copies the message");
        if (typeid(message) != typeid(TMessage)) {
            throw std::invalid_argument("message: copying it as its static type would slice it; publish a shared_ptr");
        }
        PublishAsyncInternal(std::make_shared<const TMessage>(message), std::move(callback));
    }
    // Shares the caller's message instead of copying it. Throws
    // std::invalid_argument("message") for nullptr.
    template <class TMessage>
        requires GameMessageType<std::remove_const_t<TMessage>>
    void PublishAsync(std::shared_ptr<TMessage> message, std::function<void()> callback = {}) {
        if (!message) throw std::invalid_argument("message");
        PublishAsyncInternal(std::shared_ptr<const IGameMessage>(std::move(message)), std::move(callback));
    }

protected:
    // The untyped core. AddSubscriptionInternal returns nullptr when the lock was not
    // taken in time; RemoveSubscriptionInternal is never given nullptr.
    virtual TokenPtr AddSubscriptionInternal(const SubscriptionRequest& request) = 0;
    virtual void RemoveSubscriptionInternal(const TokenPtr& subscriptionToken) = 0;
    virtual void PublishInternal(const IGameMessage& message) = 0;
    virtual void PublishAsyncInternal(std::shared_ptr<const IGameMessage> message, std::function<void()> callback) = 0;

    template <GameMessageType TMessage>
    TokenPtr Add(SharedGameMessageAction<TMessage> deliveryAction, SharedGameMessageFilter<TMessage> messageFilter,
                 bool strongReference, IGameMessageProxy* proxy) {
        return AddSubscriptionInternal(SubscriptionRequest::For<TMessage>(std::move(deliveryAction),
                                                                         std::move(messageFilter), strongReference, proxy));
    }

private:
    template <class TCallable>
    static std::shared_ptr<TCallable> Share(TCallable callable) {
        return std::make_shared<TCallable>(std::move(callable));
    }
    static IGameMessageProxy* DefaultProxy() { return DefaultGameMessageProxy::Instance(); }
};

}  // namespace GameMessenger::Interfaces
