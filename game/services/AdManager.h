#pragma once
// The one component that talks to the advertising SDK. On Android and iOS it starts the
// SDK with requests tagged as directed at children, creates the interstitial for the
// platform's ad unit once the SDK is up, loads it when a scene's loading screen closes
// and shows it for the end screen. Its events pass on the interstitial's events
// unchanged, on whatever thread the SDK raised them. It survives scene loads. On other
// platforms there is no ad unit and no SDK call at all.

#include <atomic>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AdManager : public engine::Behaviour {
public:
    using OnAdLoadedEventType = engine::ads::AdEvent<engine::ads::AdEventArgs>;
    using OnAdFailedToLoadEventType = engine::ads::AdEvent<engine::ads::AdErrorEventArgs>;
    using OnAdOpeningEventType = engine::ads::AdEvent<engine::ads::AdEventArgs>;
    using OnAdFailedToShowEventType = engine::ads::AdEvent<engine::ads::AdErrorEventArgs>;
    using OnUserEarnedRewardEventType = engine::ads::AdEvent<engine::ads::AdEventArgs>;
    using OnAdClosedEventType = engine::ads::AdEvent<engine::ads::AdEventArgs>;
    using OnAdLeavingApplicationEventType = engine::ads::AdEvent<engine::ads::AdEventArgs>;

    static AdManager* Instance() { return _instance.load(); }

    // The current interstitial, created after the SDK has started; empty before.
    std::unique_ptr<engine::ads::InterstitialAd> interstitialAd;
    OnAdLoadedEventType OnAdLoadedEvent;
    OnAdFailedToLoadEventType OnAdFailedToLoadEvent;
    OnAdOpeningEventType OnAdOpeningEvent;
    // Raised when a loaded advert cannot be shown, so that its waiting end screen goes on.
    OnAdFailedToShowEventType OnAdFailedToShowEvent;
    OnUserEarnedRewardEventType OnUserEarnedRewardEvent;  // interstitials never reward
    OnAdClosedEventType OnAdClosedEvent;
    OnAdLeavingApplicationEventType OnAdLeavingApplicationEvent;

    // Cleared whenever the interstitial is replaced.
    bool IsAdsReady() const { return _isAdsReady; }

    // The build's interstitial ad unit for the running platform: one for Android, one for
    // iOS, empty elsewhere.
    static std::string AdUnitId();
    static bool HasAdUnit() { return !AdUnitId().empty(); }
    // The device that gets test adverts in development builds.
    static std::string TestDeviceId();

    // Loads the interstitial on a phone when it exists and is not loaded yet.
    void LoadAdIfNeeded();
    // Shows the loaded interstitial; false when there is none or it is not loaded.
    bool ShowInterstitial();
    // Replaces the interstitial with a new one for the ad unit and loads it.
    void RequestInterstitial();
    // The SDK's start-up completion (on the SDK's thread): the interstitial is created on
    // the main thread in the next frame.
    static void HandleInitCompleteAction(engine::Ref<AdManager> manager, engine::ads::InitializationStatus status);

    void Awake() override;
    void OnDestroy() override;

private:
    void ForwardLoaded(const void* sender, const engine::ads::AdEventArgs& args);
    void ForwardFailedToLoad(const void* sender, const engine::ads::AdErrorEventArgs& args);
    void ForwardOpening(const void* sender, const engine::ads::AdEventArgs& args);
    void ForwardFailedToShow(const void* sender, const engine::ads::AdErrorEventArgs& args);
    void ForwardClosed(const void* sender, const engine::ads::AdEventArgs& args);
    void ForwardLeavingApplication(const void* sender, const engine::ads::AdEventArgs& args);
    void DestroyInterstitial();

    // Atomic: the end screen reads it from the SDK's thread when an advert event comes.
    static inline std::atomic<AdManager*> _instance{nullptr};
    bool _isAdsReady = false;
};
