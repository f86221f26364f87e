/*
 * Publishes through PublishAsync and checks what happens on the worker thread: the receivers run
 * there, then the optional callback, even when a filter throws or the hub has already been
 * destroyed. Each test waits on a Signal before it looks at results, because PublishAsync returns
 * without waiting for the delivery. Objects captured by reference must therefore outlive the
 * worker's use of them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "HubTestSupport.h"
#include "engine/services/CrashReport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessengerHub;

TEST(GameMessengerHubAsync, DeliversOnAWorkerThenCallsBackThere) {
    GameMessengerHub hub;
    TestSender sender;
    // Plain variables are enough here: the worker writes them before Raise, and the signal's mutex
    // makes the writes visible once WaitFor has returned true.
    std::thread::id receiverThread, callbackThread;
    std::atomic<int> received{0};
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) {
        receiverThread = std::this_thread::get_id();
        received = m.Content();
    });
    Signal done;
    hub.PublishAsync(SpeedMessage(&sender, 9), [&] {
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(received.load(), 9);  // the delivery finished first
        done.Raise();
    });
    ASSERT_TRUE(done.WaitFor());
    EXPECT_NE(receiverThread, std::this_thread::get_id());
    EXPECT_EQ(callbackThread, receiverThread);
}

TEST(GameMessengerHubAsync, WithoutCallbackTheReceiverStillRuns) {
    GameMessengerHub hub;
    TestSender sender;
    Signal received;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { received.Raise(); });
    hub.PublishAsync(SpeedMessage(&sender, 1));
    EXPECT_TRUE(received.WaitFor());
}

TEST(GameMessengerHubAsync, SharedMessageKeepsItsRunTimeType) {
    GameMessengerHub hub;
    TestSender sender;
    std::atomic<int> derivedSeen{0};
    hub.Subscribe<DerivedMessage>([&](const DerivedMessage& m) { derivedSeen = m.Content(); });
    // The pointer's type is BaseMessage but the object is a DerivedMessage, so the DerivedMessage
    // subscription is reached only if the hub goes by the run-time type.
    const std::shared_ptr<const BaseMessage> message = std::make_shared<DerivedMessage>(&sender, 4);
    Signal done;
    hub.PublishAsync(message, [&] { done.Raise(); });
    ASSERT_TRUE(done.WaitFor());
    EXPECT_EQ(derivedSeen.load(), 4);

    // Copying it as a BaseMessage would lose the derived part: refused.
    const BaseMessage& asBase = *message;
    EXPECT_THROW(hub.PublishAsync(asBase), std::invalid_argument);
}

TEST(GameMessengerHubAsync, WorkerFinishesEvenIfTheHubIsDestroyedFirst) {
    TestSender sender;
    Signal mayDeliver, done;
    std::atomic<int> received{0};
    {
        // The sender, signals and counter are declared outside this block because the worker still
        // uses them after the hub has gone.
        GameMessengerHub hub;
        // The filter holds the worker until mayDeliver is raised, which happens after the hub's
        // block has ended. If the hub's destructor waited for the worker, the wait would time out,
        // the filter would return false and received would stay 0.
        hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { received = 1; },
                                    [&](const SpeedMessage&) { return mayDeliver.WaitFor(); });
        hub.PublishAsync(SpeedMessage(&sender, 1), [&] { done.Raise(); });
    }
    mayDeliver.Raise();
    ASSERT_TRUE(done.WaitFor());
    EXPECT_EQ(received.load(), 1);
}

TEST(GameMessengerHubAsync, FilterErrorOnTheWorkerIsReportedAndTheCallbackStillRuns) {
    engine::services::CrashReport::ClearForTests();
    GameMessengerHub hub;
    TestSender sender;
    hub.Subscribe<SpeedMessage>([](const SpeedMessage&) {},
                                [](const SpeedMessage&) -> bool { throw std::runtime_error("async filter"); });
    Signal done;
    hub.PublishAsync(SpeedMessage(&sender, 1), [&] { done.Raise(); });
    // The entries are read only after the callback has run, so the worker must have logged the
    // filter's error before calling it.
    ASSERT_TRUE(done.WaitFor());
    bool reported = false;
    for (const auto& entry : engine::services::CrashReport::Entries()) {
        reported = reported || (entry.where == "GameMessengerHub.PublishAsync" && entry.text == "async filter");
    }
    EXPECT_TRUE(reported);
    engine::services::CrashReport::ClearForTests();
}

}  // namespace
}  // namespace HubTests
