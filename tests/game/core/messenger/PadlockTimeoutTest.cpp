#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessengerHub;
using namespace std::chrono_literals;

TEST(GameMessengerHubPadlock, WaitsTwoSecondsByDefault) {
    GameMessengerHub hub;
    EXPECT_EQ(hub.SubscriptionsPadlockTimeout(), 2000ms);
    hub.SetSubscriptionsPadlockTimeout(20ms);
    EXPECT_EQ(hub.SubscriptionsPadlockTimeout(), 20ms);
}

// Another thread holds the lock: its publication is inside a filter (filters run under
// the lock) that waits until the test lets it go.
TEST(GameMessengerHubPadlock, OperationsGiveUpWhenTheLockIsHeldElsewhere) {
    GameMessengerHub hub;
    hub.SetSubscriptionsPadlockTimeout(20ms);
    TestSender sender;
    Signal holding, release;
    int textDelivered = 0;
    const auto textToken = hub.Subscribe<TextMessage>([&](const TextMessage&) { ++textDelivered; });
    hub.Subscribe<SpeedMessage>([](const SpeedMessage&) {},
                                [&](const SpeedMessage&) {
                                    holding.Raise();
                                    release.WaitFor();
                                    return true;
                                });

    std::thread holder([&] { hub.Publish(SpeedMessage(&sender, 1)); });
    struct ReleaseOnExit {
        Signal& release;
        std::thread& holder;
        ~ReleaseOnExit() {
            release.Raise();
            if (holder.joinable()) holder.join();
        }
    } releaseOnExit{release, holder};
    ASSERT_TRUE(holding.WaitFor());

    EXPECT_EQ(hub.Subscribe<TextMessage>([](const TextMessage&) {}), nullptr);
    hub.Publish(TextMessage(&sender, "lost"));
    EXPECT_EQ(textDelivered, 0);
    EXPECT_NO_THROW(hub.Unsubscribe(textToken));

    release.Raise();
    holder.join();

    // Nothing was added or removed while the lock was out of reach.
    EXPECT_EQ(hub.SubscriptionCount(), 2u);
    hub.Publish(TextMessage(&sender, "kept"));
    EXPECT_EQ(textDelivered, 1);
}

}  // namespace
}  // namespace HubTests
