/*
 * Tests weak subscriptions through a whole hub: once the caller releases the action or the filter,
 * messages stop arriving without any call to Unsubscribe. The record itself remains and is counted
 * until its token is used to remove it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessageAction;
using GameMessenger::GameMessageFilter;
using GameMessenger::GameMessengerHub;

TEST(WeakSubscriptions, ReleasedCallableReceivesNothingButItsRecordStaysUntilUnsubscribed) {
    GameMessengerHub hub;
    TestSender sender;
    int weakCalls = 0, strongCalls = 0;
    auto action = std::make_shared<GameMessageAction<SpeedMessage>>([&](const SpeedMessage&) { ++weakCalls; });
    const auto token = hub.Subscribe<SpeedMessage>(action, false);
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++strongCalls; });

    hub.Publish(SpeedMessage(&sender, 1));
    // The test held the last reference. Of the two publishes the weak action sees the first,
    // giving 1, and the strong one sees both, giving 2.
    action.reset();
    hub.Publish(SpeedMessage(&sender, 1));

    EXPECT_EQ(weakCalls, 1);
    EXPECT_EQ(strongCalls, 2);
    EXPECT_EQ(hub.SubscriptionCount(), 2u);
    hub.Unsubscribe(token);
    EXPECT_EQ(hub.SubscriptionCount(), 1u);
}

TEST(WeakSubscriptions, ReleasedFilterAlsoStopsDelivery) {
    GameMessengerHub hub;
    TestSender sender;
    int calls = 0;
    auto action = std::make_shared<GameMessageAction<SpeedMessage>>([&](const SpeedMessage&) { ++calls; });
    auto filter = std::make_shared<GameMessageFilter<SpeedMessage>>([](const SpeedMessage&) { return true; });
    hub.Subscribe<SpeedMessage>(action, filter, false);

    hub.Publish(SpeedMessage(&sender, 1));
    // The action is still held, so the missing filter alone must stop delivery; it is not treated
    // as accepting everything.
    filter.reset();
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(calls, 1);
}

TEST(WeakSubscriptions, CallableReleasedByAnEarlierReceiverIsNotCalled) {
    GameMessengerHub hub;
    TestSender sender;
    int calls = 0;
    auto action = std::make_shared<GameMessageAction<SpeedMessage>>([&](const SpeedMessage&) { ++calls; });
    // Relies on delivery in subscription order: this receiver runs first and releases the action
    // while the same publish is under way. The weak action must therefore be looked up at the
    // moment of its own delivery, not when the publish begins.
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { action.reset(); });
    hub.Subscribe<SpeedMessage>(action, false);

    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace HubTests
