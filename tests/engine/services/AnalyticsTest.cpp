/*
 * Checks that analytics calls reach both the event list in memory and the JSON lines file in the
 * chosen folder, and that the dependency check runs its callback on another thread. The recorder
 * is reached through static calls and its state outlives a single test, so the fixture resets it
 * on both sides of each one. A folder has to be set before logging for lines to appear on disk.
 * Tests that start threads join or wait for them before they read the results.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "ServiceTestHelpers.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::ReadJsonLines;
using testing::TempFolder;

// The temporary folder is a member, so it is still there when TearDown resets the recorder and
// goes away only afterwards.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::ResetForTests();
        CrashReport::ClearForTests();
        Log::SetQuiet(true);
        // Set after the reset, so that the reset cannot undo the choice of folder.
        Analytics::SetFolder(_folder.Path());
    }
    void TearDown() override {
        Analytics::ResetForTests();
        Log::SetQuiet(false);
    }
    // Reads the file anew on each call, so call it after the events of interest. When nothing has
    // been logged it must give an empty list.
    std::vector<nlohmann::json> Lines() const { return ReadJsonLines(_folder / "analytics.jsonl"); }

    TempFolder _folder;
};

TEST_F(AnalyticsTest, EventsAreKeptAndWrittenAsJsonLines) {
    Analytics::LogEvent(Analytics::EventAppOpen);
    Analytics::LogEvent("killbody", "reason", "Running");
    // Parameter values are strings even when they look like numbers, and the file keeps them so:
    // "120", not 120.
    Analytics::LogEvent(Analytics::EventLevelEnd, {{"score", "120"}, {"time", "33"}});
    Analytics::LogEvent("HandleInterstitialFailedToLoad event received with message: no fill");

    const auto events = Analytics::Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "app_open");
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_EQ(events[1].parameters, (Analytics::Parameters{{"reason", "Running"}}));
    EXPECT_EQ(events[2].name, "level_end");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "app_open");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"]["reason"], "Running");
    EXPECT_EQ(lines[2]["params"]["score"], "120");
    EXPECT_EQ(lines[2]["params"]["time"], "33");
    EXPECT_EQ(lines[3]["name"], "HandleInterstitialFailedToLoad event received with message: no fill");
    // This is the line's own time stamp, apart from the "time" parameter of the third event. A
    // count from program start would be far below the bound.
    EXPECT_GT(lines[0]["time"].get<double>(), 1.5e9);  // wall-clock seconds
}

TEST_F(AnalyticsTest, DisabledCollectionRecordsNothing) {
    Analytics::SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(Analytics::CollectionEnabled());
    Analytics::LogEvent(Analytics::EventLevelStart);
    Analytics::SetUserId("someone");
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_TRUE(Lines().empty());

    Analytics::SetAnalyticsCollectionEnabled(true);
    // Events refused while collection was off are dropped, not queued: the count after this call
    // is 1, not 2.
    Analytics::LogEvent(Analytics::EventLevelStart);
    EXPECT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsTest, UserSettingsAreStoredAndLogged) {
    // The default of 30 minutes, seen here because SetUp has just reset the recorder.
    EXPECT_EQ(Analytics::SessionTimeoutSeconds(), 1800.0);
    Analytics::SetUserProperty(Analytics::UserPropertySignUpMethod, "device");
    Analytics::SetUserId("00000000-0000-0000-0000-000000000000");
    Analytics::SetSessionTimeoutDuration(600.0);
    EXPECT_EQ(Analytics::UserProperty("sign_up_method"), "device");
    EXPECT_EQ(Analytics::UserProperty("other"), std::nullopt);
    EXPECT_EQ(Analytics::UserId(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Analytics::SessionTimeoutSeconds(), 600.0);
    const auto lines = Lines();
    // Three settings were changed but only two lines appear: the session timeout is stored without
    // being logged.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "user_property");
    EXPECT_EQ(lines[0]["value"], "device");
    EXPECT_EQ(lines[1]["kind"], "user_id");
}

TEST_F(AnalyticsTest, NoFolderKeepsEventsInMemoryOnly) {
    // An empty path replaces the folder from SetUp and turns file output off; not even an empty
    // file may be created.
    Analytics::SetFolder({});
    Analytics::LogEvent("ConsentWithdraw");
    EXPECT_EQ(Analytics::Events().size(), 1u);
    EXPECT_TRUE(_folder.List().empty());
}

TEST_F(AnalyticsTest, DependencyCheckCompletesOnAWorkerThread) {
    std::thread::id callbackThread;
    // Starts at a different status from the expected one, so a callback that never ran would be
    // noticed.
    DependencyStatus seen = DependencyStatus::UnavailableOther;
    // The lambda writes to locals by reference, so the test must wait on the future before reading
    // them or returning. Its call back into Analytics would hang if the recorder held a
    // non-recursive lock while running callbacks.
    auto done = Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        callbackThread = std::this_thread::get_id();
        seen = status;
        Analytics::SetAnalyticsCollectionEnabled(true);  // the SDK may be called from there
    });
    EXPECT_EQ(done.get(), DependencyStatus::Available);  // ready only after the callback returned
    EXPECT_EQ(seen, DependencyStatus::Available);
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    // A default-constructed id stands for no thread, so this shows that the callback did store its
    // own.
    EXPECT_NE(callbackThread, std::thread::id());
    EXPECT_EQ(Analytics::DefaultApp(), Analytics::DefaultApp());
    EXPECT_EQ(Analytics::DefaultApp()->name, "[DEFAULT]");
}

TEST_F(AnalyticsTest, DependencyCheckReportsTheStatusSetForTests) {
    Analytics::SetDependencyStatusForTests(DependencyStatus::UnavailableUpdateRequired);
    DependencyStatus seen = DependencyStatus::Available;
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus status) { seen = status; });
    // The returned future is not kept, so this wait is what makes it certain that the callback has
    // finished with the local it refers to.
    Analytics::WaitForDependencyChecks();
    EXPECT_EQ(seen, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_STREQ(ToString(seen), "UnavailableUpdateRequired");
}

TEST_F(AnalyticsTest, ThrowingCallbackIsReportedAsNonFatal) {
    auto done = Analytics::CheckAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
    // The exception stays out of the future, which still yields the status; its text goes to the
    // crash report instead. The single entry counted below relies on SetUp having cleared the
    // earlier ones.
    EXPECT_EQ(done.get(), DependencyStatus::Available);
    const auto entries = CrashReport::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].isException);
    EXPECT_EQ(entries[0].text, "boom");
}

TEST_F(AnalyticsTest, ManyThreadsLoseNoEvents) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Analytics::LogEvent("tick", "thread", std::to_string(t));
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads times 200 events, counted only after every thread has been joined.
    EXPECT_EQ(Analytics::Events().size(), 800u);
    EXPECT_EQ(Lines().size(), 800u);  // every line whole and parseable
}

TEST_F(AnalyticsTest, KeepsOnlyTheMostRecentEventsInMemory) {
    // Without a folder the long loop below touches memory only.
    Analytics::SetFolder({});
    for (std::size_t i = 0; i < Analytics::MaxEvents + 3; ++i) Analytics::LogEvent(std::string("e").append(std::to_string(i)));
    const auto events = Analytics::Events();
    ASSERT_EQ(events.size(), Analytics::MaxEvents);
    // Three events over the limit push out the three oldest, e0 to e2, so e3 is now first.
    EXPECT_EQ(events.front().name, "e3");
}

TEST_F(AnalyticsTest, APipeInPlaceOfTheLogNeitherBlocksTheCheckNorTheGame) {
    // Opening a pipe for writing normally blocks until someone opens it for reading, and nobody
    // does here. It must be in place before the first event is logged.
    ASSERT_EQ(mkfifo((_folder / "analytics.jsonl").c_str(), 0600), 0);
    auto done = Analytics::CheckAndFixDependenciesAsync([](DependencyStatus) { Analytics::LogEvent("from worker"); });
    Analytics::LogEvent(Analytics::EventAppOpen);
    done.wait();
    Analytics::WaitForDependencyChecks();
    // One event comes from the worker and one from this thread, in either order, so only the count
    // is checked.
    EXPECT_EQ(Analytics::Events().size(), 2u);  // kept in memory all the same
}

}  // namespace
}  // namespace engine::services
