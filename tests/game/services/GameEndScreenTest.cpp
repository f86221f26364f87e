/*
 * Plays the end of a run in a small scene and checks when an advert is shown and how the scene is
 * loaded again. A close message goes through the game's messenger to the end screen, which either
 * reloads the scene or waits for an advert event first. The scene builder records the thread of
 * each load, so the tests can demand one reload per close, on the main thread. Much of the state
 * is static, so the fixture resets it before each start and moves frames and provider events
 * forward by turns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/LocalAdProvider.h"
#include "engine/ads/MainThreadExecutor.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/services/AdManager.h"
#include "game/services/GameEndScreen.h"
#include "game/ui/SceneNames.h"
#include "tests/support/TempFolder.h"

using engine::ads::LocalAdProvider;
using Tarnwick::Common;

namespace {

// A "GameScene" of the three objects the end screen works with, on a chosen platform,
// with the local advert provider raising its events on its own thread as an SDK does.
class GameEndScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Start(engine::RuntimePlatform::Android); }

    // Can be called again within a test to begin afresh on another platform or provider. The old
    // runtime goes first, before the save folder and the static services it may use are replaced.
    void Start(engine::RuntimePlatform platform, LocalAdProvider::Settings provider = {}) {
        _runtime.reset();
        _data = std::make_unique<testsupport::TempFolder>("stuntcar-endscreen");  // saves start afresh
        engine::Application::SetPlatform(platform);
        engine::Application::SetPersistentDataPath(_data->Path());
        engine::services::Analytics::ResetForTests();
        engine::services::CrashReport::ClearForTests();
        LocalAdProvider::ResetForTests();
        LocalAdProvider::SetSettings(provider);
        engine::ads::MobileAds::ResetForTests();
        // Taken on the thread that calls Start, which is also the one that runs the frames, so
        // later loads can be compared with it.
        _mainThread = std::this_thread::get_id();
        _runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::ClearRegisteredScenesForTests();
        // Runs on each load of the scene, so every reload creates new objects and adds one entry
        // to loadThreads.
        engine::SceneManager::RegisterScene(Tarnwick::UI::kGameSceneName, [this] {
            loadThreads.push_back(std::this_thread::get_id());
            engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
            engine::GameObject::Create("EndScreen")->AddComponent<GameEndScreen>();
        });
        _runtime->LoadSceneNow(0);
        // The first load belongs to the setup. Clearing it lets the tests read the size as the
        // number of reloads.
        loadThreads.clear();
        Pump(3);  // the SDK starts, the interstitial is created and loads
    }

    void TearDown() override {
        // The provider's thread must be done with its events before the runtime they act on is
        // destroyed.
        LocalAdProvider::WaitForIdle();
        _runtime.reset();
        _data.reset();
        engine::SceneManager::ClearRegisteredScenesForTests();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        LocalAdProvider::ResetForTests();
    }

    // Frames, letting the provider's thread finish its events before each.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            LocalAdProvider::WaitForIdle();
            _runtime->Frame();
        }
        LocalAdProvider::WaitForIdle();
    }

    // Saved as well as set, because each reload creates a new GameManager and the acceptance has
    // to last across closes.
    void AcceptTerms() {
        GameManager::Instance()->GameSettings.TOSAccepted = true;
        GameManager::Instance()->SaveGameSettings();
    }
    void CloseEndScreen() {
        GameManager::Instance()->Messenger().Publish(
            Tarnwick::Messages::ButtonEventMessage(GameManager::Instance(), Common::ButtonType::EndScreenClose));
    }
    // Closes this scene's end screen and runs frames until the next scene has started.
    void CloseAndReload() {
        // Compares the number of loads before and after, stopping at the first new one. The limit
        // of 10 frames keeps a test from hanging when no reload comes; the caller's check on the
        // count then fails. Two more frames let the new objects start.
        const std::size_t before = loadThreads.size();
        CloseEndScreen();
        for (int i = 0; i < 10 && loadThreads.size() == before; ++i) Pump(1);
        Pump(2);
    }
    int RunCount() { return GameManager::Instance()->GameSettings.RunCount; }
    // Looks the object up on each call, because a reload builds a new end screen.
    GameEndScreen* Screen() { return engine::GameObject::Find("EndScreen")->GetComponent<GameEndScreen>(); }
    // Adds up the listeners of all six events, so a handler left behind on any one of them shows
    // as a total above zero.
    int AdListeners() {
        AdManager* ads = AdManager::Instance();
        return ads->OnAdLoadedEvent.ListenerCount() + ads->OnAdClosedEvent.ListenerCount() +
               ads->OnAdFailedToLoadEvent.ListenerCount() + ads->OnAdOpeningEvent.ListenerCount() +
               ads->OnAdLeavingApplicationEvent.ListenerCount() + ads->OnAdFailedToShowEvent.ListenerCount();
    }
    // Also true when nothing was loaded, so the tests check the number of loads alongside it.
    bool AllLoadsOnMainThread() const {
        return std::all_of(loadThreads.begin(), loadThreads.end(), [this](auto id) { return id == _mainThread; });
    }
    static bool AnalyticsHas(const std::string& name) {
        const auto events = engine::services::Analytics::Events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    }

    std::vector<std::thread::id> loadThreads;  // one per load of "GameScene" after the first

private:
    std::unique_ptr<testsupport::TempFolder> _data;
    std::unique_ptr<engine::Runtime> _runtime;
    std::thread::id _mainThread;
};

TEST_F(GameEndScreenTest, EveryThirdClosedRunShowsAnAdvertOnceTheTermsAreAccepted) {
    // Adverts close without a press here, so each shown advert leads on to the reload that
    // CloseAndReload waits for.
    LocalAdProvider::SetSettings({.closeBySelf = true});
    AcceptTerms();
    struct Step {
        int runCount;  // after the close
        int shows;     // adverts shown so far
    };
    // The third close raises the count from 2 to 3, which triggers an advert and sets it back to
    // 0, hence {0, 1}. The next three closes repeat the pattern and end at {0, 2}.
    const std::vector<Step> table = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("close " + std::to_string(i + 1));
        // Each load request needs time on the provider's thread, so a frame is pumped before the
        // close to have the advert ready on the third one.
        AdManager::Instance()->LoadAdIfNeeded();  // as the loading screen's close does
        Pump(1);
        CloseAndReload();
        EXPECT_EQ(RunCount(), table[i].runCount);
        EXPECT_EQ(LocalAdProvider::ShowRequestCount(), table[i].shows);
        EXPECT_EQ(loadThreads.size(), i + 1) << "each close loads the scene exactly once";
    }
    EXPECT_TRUE(AllLoadsOnMainThread());
    EXPECT_TRUE(AnalyticsHas("HandleInterstitialClosed event received"));
}

TEST_F(GameEndScreenTest, WithoutAcceptedTermsTheCountGrowsAndNoAdvertIsAttempted) {
    LocalAdProvider::SetSettings({.closeBySelf = true});
    // Five closes without acceptance take the count to 5, past the point where an advert would be
    // due.
    for (int close = 1; close <= 5; ++close) {
        CloseAndReload();
        EXPECT_EQ(RunCount(), close);
    }
    EXPECT_EQ(LocalAdProvider::ShowRequestCount(), 0);
    AcceptTerms();
    // The sixth close finds the terms accepted and a count above the threshold, so it attempts one
    // advert and resets to 0. An equality test against 3 would miss this case.
    CloseAndReload();
    EXPECT_EQ(RunCount(), 0) << "the first close with accepted terms at a count of 3 or more attempts one";
    EXPECT_EQ(LocalAdProvider::ShowRequestCount(), 1);
}

TEST_F(GameEndScreenTest, TheDesktopNeverAsksForAnAdvert) {
    for (auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::WindowsPlayer,
                          engine::RuntimePlatform::WindowsEditor, engine::RuntimePlatform::OSXPlayer}) {
        SCOPED_TRACE(engine::ToString(platform));
        // Starts over with a new save folder, so the count begins at 0 for each platform.
        Start(platform);
        AcceptTerms();
        // Four closes go one past the third, where a phone would show an advert; the count must
        // simply keep growing to 4.
        for (int close = 1; close <= 4; ++close) {
            // Asked for explicitly, and still no load request may reach the provider.
            AdManager::Instance()->LoadAdIfNeeded();
            CloseAndReload();
            EXPECT_EQ(RunCount(), close);
        }
        EXPECT_EQ(loadThreads.size(), 4u);
        EXPECT_FALSE(AdManager::HasAdUnit());
        EXPECT_FALSE(AdManager::Instance()->interstitialAd);
        EXPECT_FALSE(engine::ads::MobileAds::IsInitialized());
        EXPECT_EQ(LocalAdProvider::LoadRequestCount(), 0);
        EXPECT_EQ(LocalAdProvider::ShowRequestCount(), 0);
    }
}

TEST_F(GameEndScreenTest, AnAdvertThatCannotBeShownReloadsTheSceneOnce) {
    struct Case {
        const char* name;
        LocalAdProvider::Settings provider;
    };
    // The rows cover failure before the advert is ready, failure when it is shown, and the same
    // failure raised directly on the main thread, where the handler can run inside the show call
    // itself.
    const std::vector<Case> cases = {{"loading fails", {.failLoading = true}},
                                     {"showing fails", {.failShowing = true}},
                                     {"events on the main thread", {.failShowing = true, .raiseEventsOnWorkerThread = false}}};
    // These failures are expected, so their log output is silenced until the loop is over.
    engine::services::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(engine::RuntimePlatform::Android, c.provider);
        AcceptTerms();
        // Starting from 2 makes the next close the third, so a single close reaches the advert
        // path.
        GameManager::Instance()->GameSettings.RunCount = 2;
        CloseAndReload();
        EXPECT_EQ(loadThreads.size(), 1u);
        EXPECT_EQ(RunCount(), 0);
        EXPECT_EQ(AdListeners(), 0) << "the end screen's handlers are removed again";
        EXPECT_TRUE(AllLoadsOnMainThread());
        // Further frames give a late or repeated event the chance to load the scene again; the
        // count must stay at 1.
        Pump(5);
        EXPECT_EQ(loadThreads.size(), 1u);
    }
    engine::services::Log::SetQuiet(false);
}

TEST_F(GameEndScreenTest, AShownAdvertReloadsOnlyWhenClosedAndOnlyOnce) {
    AcceptTerms();
    GameManager::Instance()->GameSettings.RunCount = 2;
    // Without a loaded advert the close would take the failure path and the rest of the test would
    // prove nothing, so it stops here.
    ASSERT_TRUE(AdManager::Instance()->interstitialAd->IsLoaded());
    CloseEndScreen();
    // The provider's default settings leave the advert open, so these frames pass with it still
    // showing and no reload may happen.
    Pump(5);
    EXPECT_TRUE(LocalAdProvider::IsShowing());
    EXPECT_TRUE(loadThreads.empty()) << "the scene waits for the advert";
    EXPECT_TRUE(AnalyticsHas("HandleInterstitialOpened event received"));

    LocalAdProvider::CloseShownAd();
    // Both presses come before the next frame, while the first close event may still be waiting
    // for its reload.
    LocalAdProvider::CloseShownAd();  // a second press of the close button
    Pump(5);
    EXPECT_EQ(loadThreads.size(), 1u);
    EXPECT_TRUE(AllLoadsOnMainThread());
    EXPECT_EQ(AdListeners(), 0);
}

TEST_F(GameEndScreenTest, OnlyTheFirstCloseOfAnEndScreenCounts) {
    GameEndScreen* screen = Screen();
    // Both messages are published before any frame runs, so the same end screen receives them. The
    // second must neither raise the count to 2 nor ask for another load.
    CloseEndScreen();
    CloseEndScreen();
    EXPECT_FALSE(screen->EnableInteraction());
    EXPECT_EQ(RunCount(), 1);
    Pump(3);
    EXPECT_EQ(loadThreads.size(), 1u);
}

TEST_F(GameEndScreenTest, AdvertEventsFromAnotherThreadLoadTheSceneOnTheMainThread) {
    GameEndScreen* screen = Screen();
    // Calls the handler directly from a second thread, without an advert. The join ensures the
    // handler has returned before the queue is inspected.
    std::thread sdk([screen] { screen->HandleInterstitialClosed(nullptr, {}); });
    sdk.join();
    // Exactly one queued action shows that the handler handed the load over instead of running it
    // on its own thread. The frames that follow carry it out.
    EXPECT_EQ(engine::ads::MainThreadExecutor::PendingCount(), 1) << "the load waits for the main thread";
    Pump(2);
    ASSERT_EQ(loadThreads.size(), 1u);
    EXPECT_TRUE(AllLoadsOnMainThread());
}

}  // namespace
