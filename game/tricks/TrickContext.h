#pragma once
// How the trick family reaches the game manager: its state, its hub, and subscribing a
// member handler. Every call is safe without a manager (a detector built outside the
// game scene): nothing is subscribed, and the game counts as not running.

#include <memory>
#include <string>

#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class TrickContext {
public:
    using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

    static bool IsState(GameManager::GameStates state) {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == state;
    }
    static bool IsRunning() { return IsState(GameManager::GameStates::Running); }

    // The scene's hub, or nullptr when there is no game manager.
    static GameMessenger::GameMessengerHub* Hub() {
        GameManager* manager = GameManager::Instance();
        return manager ? &manager->Messenger() : nullptr;
    }

    template <class TMessage>
    static void Publish(const TMessage& message) {
        if (auto* hub = Hub()) hub->Publish(message);
    }

    // Adds points through the game manager (its score sound and statistics).
    static void AddScore(int points, Tarnwick::Common::Score::ScoreType scoreType) {
        if (GameManager* manager = GameManager::Instance()) manager->AddScore(points, scoreType);
    }

    // Subscribes receiver->handler to TMessage on the scene's hub.
    template <class TMessage, class TReceiver>
    static Token Subscribe(TReceiver* receiver, void (TReceiver::*handler)(const TMessage&)) {
        auto* hub = Hub();
        if (!hub) {
            engine::services::CrashReport::Log("no game manager: a trick component could not subscribe");
            return nullptr;
        }
        return hub->template Subscribe<TMessage>([receiver, handler](const TMessage& m) { (receiver->*handler)(m); });
    }

    // Ends a subscription if it was made; harmless when the hub is already gone.
    static void Unsubscribe(Token& token) {
        if (token) token->Dispose();
        token.reset();
    }
};
