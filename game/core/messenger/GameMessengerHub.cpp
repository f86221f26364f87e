/*
 * Forwards each hub operation to a shared core, which holds the subscription list, the lock and
 * the delivery logic.
 */
#include "game/core/messenger/GameMessengerHub.h"

#include <stdexcept>

#include "game/core/messenger/DefaultSubscriberErrorHandler.h"
#include "game/core/messenger/GameMessengerHubCore.h"

namespace GameMessenger {

GameMessengerHub::GameMessengerHub() : GameMessengerHub(std::make_shared<DefaultSubscriberErrorHandler>()) {}

GameMessengerHub::GameMessengerHub(std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler) {
    // Checked here because the core calls the handler without testing it for null.
    if (!subscriberErrorHandler) throw std::invalid_argument("subscriberErrorHandler");
    _core = std::make_shared<Core>(std::move(subscriberErrorHandler));
}

// Drops only this handle's share: a running PublishAsync worker holds its own until its deliveries
// end.
GameMessengerHub::~GameMessengerHub() = default;

std::chrono::milliseconds GameMessengerHub::SubscriptionsPadlockTimeout() const {
    return _core->SubscriptionsPadlockTimeout();
}

// Negative values are stored as 0, so -5 means one attempt at the lock without waiting.
void GameMessengerHub::SetSubscriptionsPadlockTimeout(std::chrono::milliseconds timeout) {
    _core->SetSubscriptionsPadlockTimeout(timeout);
}

std::size_t GameMessengerHub::SubscriptionCount() const { return _core->SubscriptionCount(); }

GameMessengerHub::TokenPtr GameMessengerHub::AddSubscriptionInternal(const SubscriptionRequest& request) {
    return _core->AddSubscriptionInternal(request);
}

// A null token throws std::invalid_argument before the lock is tried.
void GameMessengerHub::RemoveSubscriptionInternal(const TokenPtr& subscriptionToken) {
    _core->RemoveSubscriptionInternal(subscriptionToken);
}

// A filter's exception reaches the publisher before any receiver has run; a receiver's is caught
// and reported.
void GameMessengerHub::PublishInternal(const Interfaces::IGameMessage& message) { _core->PublishInternal(message); }

// The callback runs on the worker thread, even when publishing threw.
void GameMessengerHub::PublishAsyncInternal(std::shared_ptr<const Interfaces::IGameMessage> message,
                                            std::function<void()> callback) {
    _core->PublishAsyncInternal(std::move(message), std::move(callback));
}

}  // namespace GameMessenger
