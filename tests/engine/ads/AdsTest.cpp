/*
 * Tests interstitial adverts against the local provider, which answers on a thread of its own. A
 * Recorder listens to an advert and notes each event with the thread it arrived on; a test makes
 * its calls, waits for the provider to go idle and compares the list. With no MainThreadExecutor
 * installed the advert's events arrive on the provider's thread. With one installed on a runtime
 * they are held for the next frame and arrive on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdEvent.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ads/MainThreadExecutor.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

using namespace engine::ads;

namespace {

// The two lists grow together, so entry i of both belongs to the same event. There is no lock:
// read them only when the provider is idle, or when events come through the frame on the main
// thread.
struct Recorder {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void Loaded(const void*, const AdEventArgs&) { Note("loaded"); }
    void Failed(const void*, const AdErrorEventArgs& args) { Note("failed: " + args.Message); }
    void Opening(const void*, const AdEventArgs&) { Note("opening"); }
    void FailedToShow(const void*, const AdErrorEventArgs& args) { Note("not shown: " + args.Message); }
    void Closed(const void*, const AdEventArgs&) { Note("closed"); }
    void Note(const std::string& call) {
        calls.push_back(call);
        threads.push_back(std::this_thread::get_id());
    }
    // Hooks all five events, so comparing the whole list also shows that no unexpected event was
    // raised.
    void Listen(InterstitialAd& ad) {
        ad.OnAdLoaded().Add(this, &Recorder::Loaded);
        ad.OnAdFailedToLoad().Add(this, &Recorder::Failed);
        ad.OnAdOpening().Add(this, &Recorder::Opening);
        ad.OnAdFailedToShow().Add(this, &Recorder::FailedToShow);
        ad.OnAdClosed().Add(this, &Recorder::Closed);
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider and MobileAds keep their state in statics shared by the whole test program.
        // Without the resets, counts such as LoadRequestCount() would include the requests of
        // earlier tests.
        LocalAdProvider::ResetForTests();
        MobileAds::ResetForTests();
        engine::services::Log::SetQuiet(true);
    }
    void TearDown() override {
        LocalAdProvider::ResetForTests();
        engine::services::Log::SetQuiet(false);
    }
};

TEST_F(AdsTest, ListenersAreAddedAndRemovedByReceiverAndMethod) {
    AdEvent<AdEventArgs> event;
    Recorder first, second;
    event.Add(&first, &Recorder::Loaded);
    event.Add(&first, &Recorder::Loaded);
    event.Add(&first, &Recorder::Opening);
    event.Add(&second, &Recorder::Loaded);
    event.Remove(&first, &Recorder::Loaded);    // one of the two
    event.Remove(&second, &Recorder::Closed);   // never added: nothing
    event.Raise(nullptr, {});
    // The first recorder had Loaded twice and then Opening. Taking away one Loaded leaves one of
    // each, called in the order they were added.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsTest, AListenerRemovedDuringARaiseIsSkipped) {
    struct Remover {
        AdEvent<AdEventArgs>* event = nullptr;
        Recorder* victim = nullptr;
        void Fire(const void*, const AdEventArgs&) { event->Remove(victim, &Recorder::Loaded); }
    };
    AdEvent<AdEventArgs> event;
    Recorder victim;
    Remover remover{&event, &victim};
    // The remover has to be added first: it then runs while the victim is still waiting its turn
    // in the same raise.
    event.Add(&remover, &Remover::Fire);
    event.Add(&victim, &Recorder::Loaded);
    event.Raise(nullptr, {});
    EXPECT_TRUE(victim.calls.empty());
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST_F(AdsTest, AnInterstitialLoadsShowsAndClosesOnTheProvidersThread) {
    InterstitialAd ad("unit");
    Recorder recorder;
    recorder.Listen(ad);
    ad.LoadAd({});
    // The load finishes on the other thread, so checking IsLoaded() without waiting could come too
    // early.
    LocalAdProvider::WaitForIdle();
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // Checked before waiting: the advert counts as used from the call to Show(), not from the
    // opening event.
    EXPECT_FALSE(ad.IsLoaded()) << "a shown advert is used up";
    LocalAdProvider::WaitForIdle();
    EXPECT_TRUE(LocalAdProvider::IsShowing());
    LocalAdProvider::CloseShownAd();
    // A second close must add nothing, so the list below holds a single "closed".
    LocalAdProvider::CloseShownAd();
    LocalAdProvider::WaitForIdle();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (auto id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(LocalAdProvider::LoadRequestCount(), 1);
    EXPECT_EQ(LocalAdProvider::ShowRequestCount(), 1);
}

TEST_F(AdsTest, TestControlsMakeAdvertsFailOrCloseBySelf) {
    struct Case {
        const char* name;
        LocalAdProvider::Settings settings;
        std::vector<std::string> calls;
    };
    // The expected calls cover both LoadAd and Show. When loading fails, Show is still called and
    // reports its own failure, which gives the first case two entries.
    const std::vector<Case> cases = {
        {"loading fails", {.failLoading = true, .failureMessage = "no fill"}, {"failed: no fill", "not shown: the advert is not loaded"}},
        {"showing fails", {.failShowing = true, .failureMessage = "busy"}, {"loaded", "not shown: busy"}},
        {"closes by itself", {.closeBySelf = true}, {"loaded", "opening", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the test, not once per case, so the settings of the case before are
        // cleared here.
        LocalAdProvider::ResetForTests();
        LocalAdProvider::SetSettings(c.settings);
        InterstitialAd ad("unit");
        Recorder recorder;
        recorder.Listen(ad);
        ad.LoadAd({});
        LocalAdProvider::WaitForIdle();
        ad.Show();
        LocalAdProvider::WaitForIdle();
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_FALSE(LocalAdProvider::IsShowing());
    }
}

// The load's event is still on its way (queued for the next frame, as in a running game)
// when the advert is destroyed: it is dropped, whenever the provider's thread gets to it.
TEST_F(AdsTest, ADestroyedInterstitialRaisesNothingMore) {
    engine::Runtime runtime;
    MainThreadExecutor::Install(runtime);
    Recorder recorder;
    {
        // The advert lives only in this block, while the recorder outside it survives to show
        // whether anything arrived later.
        InterstitialAd ad("unit");
        recorder.Listen(ad);
        ad.LoadAd({});
        ad.Destroy();
        // Loading after Destroy must do nothing: the advert stays unloaded and no event follows.
        ad.LoadAd({});
        EXPECT_FALSE(ad.IsLoaded());
    }
    // Both steps are needed: the wait lets the provider finish its work, and the frame then
    // delivers whatever was queued. Without them the list could be empty merely because the event
    // was still on its way.
    LocalAdProvider::WaitForIdle();
    runtime.Frame();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(AdsTest, StartUpCompletesOnTheProvidersThreadAndTheExecutorBringsWorkToTheMainThread) {
    engine::Runtime runtime;
    MainThreadExecutor::Install(runtime);
    // Written on the provider's thread and read on this one, hence atomic. It is set after
    // completedOn, so once it reads true completedOn can be read as well.
    std::atomic<bool> completed{false};
    std::thread::id completedOn, ranOn;
    MobileAds::SetRequestConfiguration({TagForChildDirectedTreatment::True, {"device"}});
    // The callback itself runs on the provider's thread even though an executor is installed; only
    // the work it passes to ExecuteInUpdate moves to the main thread.
    MobileAds::Initialize([&](const InitializationStatus& status) {
        completedOn = std::this_thread::get_id();
        completed = status.ready;
        MainThreadExecutor::ExecuteInUpdate([&] { ranOn = std::this_thread::get_id(); });
    });
    LocalAdProvider::WaitForIdle();
    ASSERT_TRUE(completed);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_NE(completedOn, std::this_thread::get_id());
    // The work is queued but has not run; the frame below runs it.
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 1);
    runtime.Frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(MobileAds::GetRequestConfiguration().tagForChildDirectedTreatment, TagForChildDirectedTreatment::True);
    EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds, std::vector<std::string>{"device"});
}

// However slow the provider's thread (a loaded machine), its events reach a running game
// on the main thread at the start of the frame after the call: the same frame every time,
// so a recorded session and its replay agree.
TEST_F(AdsTest, InARunningGameEventsArriveOnTheNextFrameHoweverSlowTheProvider) {
    std::vector<std::vector<std::string>> seen;
    // The same session is played with an instant provider and with one that takes 25 ms per event.
    for (const int delay : {0, 25}) {
        LocalAdProvider::ResetForTests();
        LocalAdProvider::SetSettings({.eventDelay = std::chrono::milliseconds(delay)});
        engine::Runtime runtime;
        MainThreadExecutor::Install(runtime);
        InterstitialAd ad("unit");
        Recorder recorder;
        recorder.Listen(ad);
        std::vector<std::string> frames;
        // There is no WaitForIdle in this loop, so the frame itself has to hold until a late event
        // is in. Frames 5 and 6 are there to show that nothing more trickles in afterwards.
        for (int frame = 1; frame <= 6; ++frame) {
            if (frame == 2) ad.LoadAd({});
            if (frame == 4) ad.Show();
            runtime.Frame();
            // One entry per frame: its number, the events so far and whether the advert is loaded.
            // Loading before frame 2 gives "2: 1 loaded"; showing before frame 4 adds the opening
            // and uses the advert up, giving "4: 2".
            frames.push_back(std::to_string(frame) + ": " + std::to_string(recorder.calls.size()) +
                             (ad.IsLoaded() ? " loaded" : ""));
        }
        for (auto id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
        seen.push_back(frames);
    }
    // Called between frames, so the frame that follows begins with the event.
    EXPECT_EQ(seen[0], (std::vector<std::string>{"1: 0", "2: 1 loaded", "3: 1 loaded", "4: 2", "5: 2", "6: 2"}));
    EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
