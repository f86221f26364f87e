/*
 * Runs one interstitial from SDK start-up to teardown. Awake claims the shared instance and, on a
 * phone, configures and starts the SDK; its completion hops to the main thread and calls
 * RequestInterstitial, which builds the advert, wires its events to the Forward methods and starts
 * loading. LoadAdIfNeeded and ShowInterstitial then work on that same object, and both do nothing
 * until it exists. DestroyInterstitial is the single way it is released, both on replacement and
 * on destruction.
 */
#include "game/services/AdManager.h"

#include "engine/ads/MainThreadExecutor.h"
#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/services/CrashReport.h"

// Build settings (game/CMakeLists.txt); these defaults keep a plain compile working.
#ifndef STUNTCAR_AD_UNIT_ANDROID
#define STUNTCAR_AD_UNIT_ANDROID "stuntcar-house-interstitial-android"
#endif
#ifndef STUNTCAR_AD_UNIT_IOS
#define STUNTCAR_AD_UNIT_IOS "stuntcar-house-interstitial-ios"
#endif
#ifndef STUNTCAR_AD_TEST_DEVICE_ID
#define STUNTCAR_AD_TEST_DEVICE_ID "stuntcar-test-device"
#endif

using engine::ads::AdErrorEventArgs;
using engine::ads::AdEventArgs;

std::string AdManager::AdUnitId() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return STUNTCAR_AD_UNIT_ANDROID;
        case engine::RuntimePlatform::IPhonePlayer: return STUNTCAR_AD_UNIT_IOS;
        default: return {};
    }
}

std::string AdManager::TestDeviceId() { return STUNTCAR_AD_TEST_DEVICE_ID; }

void AdManager::Awake() {
    // A second manager removes its own game object and returns before touching the SDK, so
    // start-up runs once for the surviving instance.
    if (_instance.load() && _instance.load() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    // Must come before Initialize, because the completion handler queues its work through this
    // executor.
    engine::ads::MainThreadExecutor::EnsureInstalled();
    if (engine::Application::isMobilePlatform()) {
        engine::ads::RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = engine::ads::TagForChildDirectedTreatment::True;
        if (engine::Application::isDevelopmentBuild()) configuration.testDeviceIds.push_back(TestDeviceId());
        // Set before Initialize, whose completion leads to the first LoadAd, so that request is
        // already made under the child-directed tag.
        engine::ads::MobileAds::SetRequestConfiguration(configuration);
        engine::ads::MobileAds::SetiOSAppPauseOnBackground(true);
        // The completion may arrive after this component is gone, so the callback holds a Ref, and
        // the queued step checks it for null instead of using a raw this.
        engine::Ref<AdManager> self(this);
        engine::ads::MobileAds::Initialize(
            [self](const engine::ads::InitializationStatus& status) { HandleInitCompleteAction(self, status); });
    }
    engine::DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    DestroyInterstitial();
    // A duplicate destroyed by Awake also gets here; the comparison keeps it from clearing the
    // surviving manager's pointer.
    if (_instance.load() == this) _instance = nullptr;
}

void AdManager::HandleInitCompleteAction(engine::Ref<AdManager> manager, engine::ads::InitializationStatus) {
    if (!engine::Application::isMobilePlatform()) return;
    engine::ads::MainThreadExecutor::ExecuteInUpdate([manager] {
        if (AdManager* self = manager.Get()) self->RequestInterstitial();
    });
}

void AdManager::LoadAdIfNeeded() {
    if (!HasAdUnit() || !engine::Application::isMobilePlatform()) return;
    // Null until start-up has completed. An advert that is already loaded is kept rather than
    // requested again.
    if (!interstitialAd || interstitialAd->IsLoaded()) return;
    interstitialAd->LoadAd(engine::ads::AdRequest{});
}

bool AdManager::ShowInterstitial() {
    if (!interstitialAd) return false;
    // Read once, so the logged value and the decision below cannot disagree if loading finishes in
    // between.
    const bool loaded = interstitialAd->IsLoaded();
    engine::services::CrashReport::Log(std::string("AdManager.ShowInterstitial isLoaded: ") + (loaded ? "True" : "False"));
    if (!loaded) return false;
    interstitialAd->Show();
    return true;
}

void AdManager::RequestInterstitial() {
    if (interstitialAd) {
        DestroyInterstitial();
        _isAdsReady = false;
    }
    // Checked after the old advert is torn down, so without an ad unit interstitialAd ends up
    // empty.
    if (!HasAdUnit()) return;
    interstitialAd = std::make_unique<engine::ads::InterstitialAd>(AdUnitId());
    // All handlers are attached before LoadAd, so an early load result or failure is not missed.
    interstitialAd->OnAdLoaded().Add(this, &AdManager::ForwardLoaded);
    interstitialAd->OnAdFailedToLoad().Add(this, &AdManager::ForwardFailedToLoad);
    interstitialAd->OnAdOpening().Add(this, &AdManager::ForwardOpening);
    interstitialAd->OnAdFailedToShow().Add(this, &AdManager::ForwardFailedToShow);
    interstitialAd->OnAdClosed().Add(this, &AdManager::ForwardClosed);
    interstitialAd->OnAdLeavingApplication().Add(this, &AdManager::ForwardLeavingApplication);
    interstitialAd->LoadAd(engine::ads::AdRequest{});
}

void AdManager::DestroyInterstitial() {
    if (!interstitialAd) return;
    // Destroy waits for an event in progress, so none reaches this manager afterwards.
    interstitialAd->Destroy();
    // Leaves the pointer empty, so a repeated call returns at once and ShowInterstitial reports
    // false.
    interstitialAd.reset();
}

void AdManager::ForwardLoaded(const void* sender, const AdEventArgs& args) { OnAdLoadedEvent.Raise(sender, args); }
void AdManager::ForwardFailedToLoad(const void* sender, const AdErrorEventArgs& args) {
    OnAdFailedToLoadEvent.Raise(sender, args);
}
void AdManager::ForwardOpening(const void* sender, const AdEventArgs& args) { OnAdOpeningEvent.Raise(sender, args); }
void AdManager::ForwardFailedToShow(const void* sender, const AdErrorEventArgs& args) {
    OnAdFailedToShowEvent.Raise(sender, args);
}
void AdManager::ForwardClosed(const void* sender, const AdEventArgs& args) { OnAdClosedEvent.Raise(sender, args); }
void AdManager::ForwardLeavingApplication(const void* sender, const AdEventArgs& args) {
    OnAdLeavingApplicationEvent.Raise(sender, args);
}
