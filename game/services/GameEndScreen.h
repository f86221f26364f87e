#pragma once
// The end screen's close: counts the finished run, shows an interstitial advert every
// third counted run once the player has accepted the terms (on a phone), and loads the
// game scene again for the next run, at once or when the advert is over. The advert's
// events may come from the SDK's own thread; the scene is always loaded from the main
// thread.

#include <memory>

#include "engine/ads/AdEvent.h"
#include "engine/core/Behaviour.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class GameEndScreen : public engine::Behaviour {
public:
    void handleGameMessage(const Tarnwick::Messages::ButtonEventMessage& message);

    void RegisterAdCallbacks();
    void UnRegisterAdCallbacks();

    void HandleInterstitialLoaded(const void* sender, const engine::ads::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(const void* sender, const engine::ads::AdErrorEventArgs& args);
    void HandleInterstitialOpened(const void* sender, const engine::ads::AdEventArgs& args);
    // A loaded advert that could not be shown ends like a closed one.
    void HandleInterstitialFailedToShow(const void* sender, const engine::ads::AdErrorEventArgs& args);
    void HandleInterstitialClosed(const void* sender, const engine::ads::AdEventArgs& args);
    void HandleInterstitialLeftApplication(const void* sender, const engine::ads::AdEventArgs& args);

    // Whether a close can still count (cleared by the first one).
    bool EnableInteraction() const { return _enableInteraction; }

    void Start() override;
    void OnDestroy() override;

private:
    // Loads "GameScene" from the main thread, whichever thread asks.
    static void LoadGameScene();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    bool _enableInteraction = true;
};
