/*
 * Takes one press of the close button through to the load of the next run. Start subscribes to
 * button messages, and handleGameMessage counts and saves the run, then either loads the scene
 * itself or leaves that to the advert's events. Once an advert is showing, the closed,
 * failed-to-load and failed-to-show handlers each end the wait in the same way: they take the
 * callbacks off and load the scene. OnDestroy undoes both kinds of registration, as they point at
 * this object.
 */
#include "game/services/GameEndScreen.h"

#include <string>

#include "engine/ads/MainThreadExecutor.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/ui/SceneNames.h"

using engine::ads::AdErrorEventArgs;
using engine::ads::AdEventArgs;
using engine::services::Analytics;
using Tarnwick::Common;

void GameEndScreen::Start() {
    // Installed before any advert can run, because LoadGameScene relies on it when an event
    // arrives on another thread.
    engine::ads::MainThreadExecutor::EnsureInstalled();
    if (GameManager* manager = GameManager::Instance()) {
        // The handler captures this, so the token has to be kept and disposed in OnDestroy.
        _token = manager->Messenger().Subscribe<Tarnwick::Messages::ButtonEventMessage>(
            [this](const Tarnwick::Messages::ButtonEventMessage& m) { handleGameMessage(m); });
    }
    Analytics::LogEvent(Analytics::EventLevelEnd);
}

void GameEndScreen::OnDestroy() {
    // Removing waits for an advert event in progress, so none reaches a destroyed screen.
    UnRegisterAdCallbacks();
    if (_token) _token->Dispose();
    _token.reset();
}

void GameEndScreen::handleGameMessage(const Tarnwick::Messages::ButtonEventMessage& message) {
    // Messages from other buttons pass by without using up the interaction. The first close clears
    // the flag, so a second press cannot count the run twice or load the scene again.
    if (!_enableInteraction || message.Content() != Common::ButtonType::EndScreenClose) return;
    _enableInteraction = false;

    GameManager* manager = GameManager::Instance();
    if (!manager) {
        // Without a manager there are no settings to count in, but the player must still get to
        // the next run.
        LoadGameScene();
        return;
    }
    ::GameSettings& settings = manager->GameSettings;
    // Saved before the advert decision, so the run counts even if the program ends during the
    // advert.
    settings.RunCount += 1;
    manager->SaveGameSettings();

    // The desktop builds have no ad unit: they stand where the Windows player does.
    const bool showAds =
        engine::Application::isMobilePlatform() && settings.RunCount >= Common::RunCountAdsThreshold;
    engine::services::CrashReport::Log(std::string("showAds: ") + (showAds ? "True" : "False") +
                                       " count: " + std::to_string(settings.RunCount));

    // While the terms are not accepted the count keeps growing. With a threshold of 3 and a count
    // of 5, the first close after accepting shows an advert at once.
    if (showAds && settings.TOSAccepted) {
        // The count restarts before the advert is tried, so a failed try also waits a full
        // threshold of runs for the next one.
        settings.RunCount = 0;
        manager->SaveGameSettings();
        // Registered before the show call, so that an event raised during it is not missed.
        RegisterAdCallbacks();
        AdManager* ads = AdManager::Instance();
        if (ads && ads->ShowInterstitial()) return;  // the advert's handlers load the scene
        // Nothing was shown, so the scene is loaded below; a handler left in place could load it a
        // second time on a later event.
        UnRegisterAdCallbacks();
    }
    LoadGameScene();
}

void GameEndScreen::RegisterAdCallbacks() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->OnAdLoadedEvent.Add(this, &GameEndScreen::HandleInterstitialLoaded);
    ads->OnAdClosedEvent.Add(this, &GameEndScreen::HandleInterstitialClosed);
    ads->OnAdFailedToLoadEvent.Add(this, &GameEndScreen::HandleInterstitialFailedToLoad);
    ads->OnAdOpeningEvent.Add(this, &GameEndScreen::HandleInterstitialOpened);
    ads->OnAdLeavingApplicationEvent.Add(this, &GameEndScreen::HandleInterstitialLeftApplication);
    ads->OnAdFailedToShowEvent.Add(this, &GameEndScreen::HandleInterstitialFailedToShow);
}

// Has to mirror RegisterAdCallbacks entry by entry, since a handler left out would outlive the
// screen.
void GameEndScreen::UnRegisterAdCallbacks() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->OnAdLoadedEvent.Remove(this, &GameEndScreen::HandleInterstitialLoaded);
    ads->OnAdClosedEvent.Remove(this, &GameEndScreen::HandleInterstitialClosed);
    ads->OnAdFailedToLoadEvent.Remove(this, &GameEndScreen::HandleInterstitialFailedToLoad);
    ads->OnAdOpeningEvent.Remove(this, &GameEndScreen::HandleInterstitialOpened);
    ads->OnAdLeavingApplicationEvent.Remove(this, &GameEndScreen::HandleInterstitialLeftApplication);
    ads->OnAdFailedToShowEvent.Remove(this, &GameEndScreen::HandleInterstitialFailedToShow);
}

void GameEndScreen::HandleInterstitialLoaded(const void*, const AdEventArgs&) {
    Analytics::LogEvent("HandleInterstitialLoaded event received");
}

void GameEndScreen::HandleInterstitialFailedToLoad(const void*, const AdErrorEventArgs& args) {
    Analytics::LogEvent("HandleInterstitialFailedToLoad event received with message: " + args.Message);
    UnRegisterAdCallbacks();
    LoadGameScene();
}

void GameEndScreen::HandleInterstitialOpened(const void*, const AdEventArgs&) {
    Analytics::LogEvent("HandleInterstitialOpened event received");
}

void GameEndScreen::HandleInterstitialFailedToShow(const void*, const AdErrorEventArgs& args) {
    Analytics::LogEvent("HandleInterstitialFailedToShow event received with message: " + args.Message);
    UnRegisterAdCallbacks();
    LoadGameScene();
}

void GameEndScreen::HandleInterstitialClosed(const void*, const AdEventArgs&) {
    Analytics::LogEvent("HandleInterstitialClosed event received");
    UnRegisterAdCallbacks();
    LoadGameScene();
}

// Leaving the application does not end the advert, so the scene load still waits for one of the
// ending events.
void GameEndScreen::HandleInterstitialLeftApplication(const void*, const AdEventArgs&) {}

void GameEndScreen::LoadGameScene() {
    if (engine::ads::MainThreadExecutor::IsMainThread()) {
        engine::SceneManager::LoadScene(Tarnwick::UI::kGameSceneName);
        return;
    }
    // The queued call captures nothing of the screen, so it still works if the screen is gone by
    // then.
    engine::ads::MainThreadExecutor::ExecuteInUpdate([] { engine::SceneManager::LoadScene(Tarnwick::UI::kGameSceneName); });
}
