#pragma once
// The game's message hub: components publish typed messages and every subscriber of that
// type (or of a base type) receives them synchronously, in subscription order, before
// Publish returns. One hub per scene, owned by the game manager.
//
//   auto token = hub.Subscribe<SpeedMessage>([this](const SpeedMessage& m) { handleGameMessage(m); });
//   hub.Publish(SpeedMessage(this, 42));
//   hub.Unsubscribe(token);
//
// Guarantees: the receivers of a publication are fixed when it begins (subscribing during
// a delivery takes effect from the next message; a receiver unsubscribed during a delivery
// still gets the current one); a receiver may subscribe, unsubscribe or publish from its
// handler; a failing receiver is logged to the crash report, passed to the error handler
// and the others still run. The one lock is recursive, taken with a time-out (2000 ms by
// default) and never held while a receiver runs; when it cannot be taken, Subscribe
// returns nullptr, Publish delivers nothing and Unsubscribe removes nothing.
//
// Cost: Publish allocates nothing once its message type has been published before (and
// the thread has published at that nesting depth before), and only visits subscriptions
// whose type can match the message, however many other types are subscribed to. A lambda
// given to the one-argument Subscribe is called directly, not through std::function.
//
// The hub object is a handle on a shared core; tokens and PublishAsync workers refer to
// the core, so a token may outlive the hub and a worker may finish after it.

#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>

#include "game/core/messenger/GameMessageTypes.h"
#include "game/core/messenger/IGameMessengerHub.h"
#include "game/core/messenger/ISubscriberErrorHandler.h"
#include "game/core/messenger/StrongGameMessageSubscription.h"
#include "game/core/messenger/WeakGameMessageSubscription.h"

namespace GameMessenger {

class GameMessengerHub final : public Interfaces::IGameMessengerHub {
public:
    // The subscription records the hub builds (see their headers).
    template <GameMessageType TMessage>
    using StrongGameMessageSubscription = Detail::StrongGameMessageSubscription<TMessage>;
    template <GameMessageType TMessage>
    using WeakGameMessageSubscription = Detail::WeakGameMessageSubscription<TMessage>;

    // One entry of the subscription list: the record and the proxy that delivers to it.
    class SubscriptionItem {
    public:
        SubscriptionItem(Interfaces::IGameMessageProxy* proxy,
                         std::unique_ptr<Interfaces::IGameMessageSubscription> subscription)
            : _proxy(proxy), _subscription(std::move(subscription)) {}

        Interfaces::IGameMessageProxy* Proxy() const { return _proxy; }
        Interfaces::IGameMessageSubscription* Subscription() const { return _subscription.get(); }

    private:
        Interfaces::IGameMessageProxy* _proxy;
        std::unique_ptr<Interfaces::IGameMessageSubscription> _subscription;
    };

    static constexpr std::chrono::milliseconds DefaultPadlockTimeout{2000};

    // Uses a DefaultSubscriberErrorHandler.
    GameMessengerHub();
    // Throws std::invalid_argument("subscriberErrorHandler") for nullptr.
    explicit GameMessengerHub(std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler);
    ~GameMessengerHub() override;

    GameMessengerHub(const GameMessengerHub&) = delete;
    GameMessengerHub& operator=(const GameMessengerHub&) = delete;

    using IGameMessengerHub::Subscribe;

    // (deliveryAction, proxy, useStrongReferences): the one overload outside the interface.
    template <GameMessageType TMessage>
    TokenPtr Subscribe(SharedGameMessageAction<TMessage> deliveryAction, Interfaces::IGameMessageProxy* proxy,
                       bool useStrongReferences) {
        return Add<TMessage>(std::move(deliveryAction), AcceptAllFilter<TMessage>(), useStrongReferences, proxy);
    }

    // How long subscribe, publish and unsubscribe wait for the lock (milliseconds).
    std::chrono::milliseconds SubscriptionsPadlockTimeout() const;
    void SetSubscriptionsPadlockTimeout(std::chrono::milliseconds timeout);

    // Records in the subscription list, including weak ones whose callables are gone.
    // Waits for the lock like the other operations; 0 when it could not be taken.
    std::size_t SubscriptionCount() const;

protected:
    TokenPtr AddSubscriptionInternal(const SubscriptionRequest& request) override;
    void RemoveSubscriptionInternal(const TokenPtr& subscriptionToken) override;
    void PublishInternal(const Interfaces::IGameMessage& message) override;
    void PublishAsyncInternal(std::shared_ptr<const Interfaces::IGameMessage> message,
                              std::function<void()> callback) override;

private:
    class Core;
    std::shared_ptr<Core> _core;
};

}  // namespace GameMessenger
