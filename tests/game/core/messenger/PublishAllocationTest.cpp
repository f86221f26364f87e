#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "AllocationFailure.h"
#include "HubTestSupport.h"
#include "engine/services/CrashReport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessageAction;
using GameMessenger::GameMessengerHub;

TEST(GameMessengerHubAllocations, CounterSeesAllocationsOnThisThread) {
    std::size_t counted = 0;
    {
        AllocationCounter counter;
        // Called as a function, not a new-expression, so the optimiser may not drop it.
        void* memory = ::operator new(16);
        ::operator delete(memory);
        counted = counter.Count();
    }
    EXPECT_EQ(counted, 1u);
}

// Every kind of subscription and every delivery path (one unfiltered type walked in
// place; a filtered or weak one copied; several matching types through a base class),
// with a nested publication from a receiver.
TEST(GameMessengerHubAllocations, PublishAllocatesNothingOnceWarm) {
    GameMessengerHub hub;
    TestSender sender;
    long total = 0;
    for (int i = 0; i < 50; ++i) hub.Subscribe<TextMessage>([&](const TextMessage&) { ++total; });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { total += m.Content(); });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { total += m.Content(); },
                                [](const SpeedMessage& m) { return m.Content() > 0; });
    auto weakAction = std::make_shared<GameMessageAction<SpeedMessage>>([&](const SpeedMessage&) { ++total; });
    hub.Subscribe<SpeedMessage>(weakAction, false);
    hub.Subscribe<BaseMessage>([&](const BaseMessage& m) { total += m.Content(); });
    hub.Subscribe<DerivedMessage>([&](const DerivedMessage& m) {
        total += m.Content();
        hub.Publish(SpeedMessage(&sender, 1));
    });

    const SpeedMessage speed(&sender, 2);
    const DerivedMessage derived(&sender, 3);
    const TextMessage text(&sender, "unfiltered");
    hub.Publish(speed);  // first publication of each type works out its delivery plan
    hub.Publish(derived);
    hub.Publish(text);
    const long warm = total;

    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            hub.Publish(speed);
            hub.Publish(derived);
            hub.Publish(text);
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Each round: speed 2+2+1, derived 3+3 plus its nested speed 1+1+1, text 50 x 1.
    EXPECT_EQ(total - warm, 100 * (5 + 6 + 3 + 50));
}

}  // namespace
}  // namespace HubTests

namespace HubTests {
namespace {

TEST(GameMessengerHubAllocations, FailureWhileAddingIsLoggedAndRaisedAgain) {
    engine::services::CrashReport::ClearForTests();
    GameMessenger::GameMessengerHub hub;
    auto action = std::make_shared<GameMessenger::GameMessageAction<SpeedMessage>>([](const SpeedMessage&) {});
    // Once warm (the accept-all filter of the type exists), the shared form allocates
    // nothing before the hub's own work, so the failure lands inside the hub: creating
    // the token.
    hub.Unsubscribe(hub.Subscribe<SpeedMessage>(action, true));
    bool raised = false;
    {
        AllocationFailure failure;
        try {
            hub.Subscribe<SpeedMessage>(action, true);
        } catch (const std::bad_alloc&) {
            raised = true;
        }
        EXPECT_TRUE(failure.Happened());
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(hub.SubscriptionCount(), 0u);
    bool logged = false;
    for (const auto& entry : engine::services::CrashReport::Entries()) {
        logged = logged || (entry.isException && entry.where == "GameMessengerHub.Subscribe");
    }
    EXPECT_TRUE(logged);
    engine::services::CrashReport::ClearForTests();

    // The lock was released: another thread can take it at once.
    hub.SetSubscriptionsPadlockTimeout(std::chrono::milliseconds(20));
    GameMessenger::GameMessengerHub::TokenPtr fromOtherThread;
    std::thread other([&] { fromOtherThread = hub.Subscribe<SpeedMessage>(action, true); });
    other.join();
    EXPECT_NE(fromOtherThread, nullptr);
}

}  // namespace
}  // namespace HubTests
