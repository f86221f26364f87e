#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessengerHub;

// Workers subscribe, publish and unsubscribe while another thread keeps publishing to a
// long-lived receiver. Each worker's filtered receiver exists exactly while the worker
// publishes its own message, so it must see each of its own messages once; the workers'
// unfiltered receivers join and leave the list the publishing thread is walking.
TEST(GameMessengerHubThreads, ConcurrentSubscribePublishUnsubscribe) {
    GameMessengerHub hub;
    TestSender sender;
    constexpr int Workers = 4;
    constexpr int Rounds = 200;
    std::atomic<int> ownDeliveries[Workers] = {};
    std::atomic<long> longLivedDeliveries{0}, passingDeliveries{0};
    std::atomic<long> textPublished{0};
    std::atomic<bool> stop{false};
    hub.Subscribe<TextMessage>([&](const TextMessage&) { ++longLivedDeliveries; });

    std::thread publisher([&] {
        while (!stop) {
            hub.Publish(TextMessage(&sender, "noise"));
            ++textPublished;
        }
    });
    std::vector<std::thread> workers;
    for (int id = 0; id < Workers; ++id) {
        workers.emplace_back([&, id] {
            for (int round = 0; round < Rounds; ++round) {
                auto own = hub.Subscribe<SpeedMessage>([&, id](const SpeedMessage&) { ++ownDeliveries[id]; },
                                                       [id](const SpeedMessage& m) { return m.Content() == id; });
                auto passing = hub.Subscribe<TextMessage>([&](const TextMessage&) { ++passingDeliveries; });
                hub.Publish(SpeedMessage(&sender, id));
                hub.Unsubscribe(passing);
                hub.Unsubscribe(own);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    stop = true;
    publisher.join();

    for (int id = 0; id < Workers; ++id) EXPECT_EQ(ownDeliveries[id].load(), Rounds) << "worker " << id;
    EXPECT_EQ(longLivedDeliveries.load(), textPublished.load());
    EXPECT_LE(passingDeliveries.load(), textPublished.load() * Workers);
    EXPECT_EQ(hub.SubscriptionCount(), 1u);
}

}  // namespace
}  // namespace HubTests
