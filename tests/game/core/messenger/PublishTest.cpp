/*
 * Pins down what a synchronous Publish promises: which receivers get a message, in what order, and
 * what happens when receivers or filters change the hub during a publication. The tests share one
 * pattern, in which receivers write to a log or list and the exact sequence is compared after each
 * Publish. The sequences show that a publication settles its receivers, filters included, before
 * it calls the first one. Later changes to the subscriptions therefore count from the next
 * message, while a nested publication makes a selection of its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessageBase;
using GameMessenger::GameMessengerHub;
using TokenPtr = GameMessengerHub::TokenPtr;

class GameMessengerHubPublish : public ::testing::Test {
protected:
    // Subscribes a receiver of TMessage that writes `name` to the log.
    template <class TMessage>
    TokenPtr Record(const std::string& name) {
        // The name is copied into the receiver, which outlives this call; the log is reached
        // through this, so the fixture must outlive the receiver's use.
        return hub.Subscribe<TMessage>([this, name](const TMessage&) { log.push_back(name); });
    }

    GameMessengerHub hub;
    TestSender sender;
    std::vector<std::string> log;
};

TEST_F(GameMessengerHubPublish, MessageNobodySubscribedToDoesNothing) {
    Record<TextMessage>("text");
    EXPECT_NO_THROW(hub.Publish(SpeedMessage(&sender, 1)));
    EXPECT_TRUE(log.empty());
}

TEST_F(GameMessengerHubPublish, ReceiversRunInSubscriptionOrderUntilUnsubscribed) {
    const TokenPtr first = Record<SpeedMessage>("first");
    Record<TextMessage>("text");
    Record<SpeedMessage>("second");
    Record<SpeedMessage>("third");

    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));

    log.clear();
    hub.Unsubscribe(first);
    hub.Unsubscribe(first);  // harmless the second time
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
}

TEST_F(GameMessengerHubPublish, ReceiversGetTheMessageThatWasPublished) {
    int content = 0;
    const engine::Object* seenSender = nullptr;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) {
        content = m.Content();
        seenSender = m.Sender();
    });
    const SpeedMessage message(&sender, 88);
    hub.Publish(&message);
    EXPECT_EQ(content, 88);
    EXPECT_EQ(seenSender, &sender);
}

TEST_F(GameMessengerHubPublish, LambdaAndStdFunctionReceiversKeepTheirOwnState) {
    int lambdaCount = 0, functionCount = 0;
    // The counter lives inside the stored callable. It reaches 3 only if the hub calls the same
    // stored object each time; a fresh copy for each message would leave it at 1.
    hub.Subscribe<SpeedMessage>([calls = 0, &lambdaCount](const SpeedMessage&) mutable { lambdaCount = ++calls; });
    hub.Subscribe<SpeedMessage>(GameMessenger::GameMessageAction<SpeedMessage>(
        [calls = 0, &functionCount](const SpeedMessage&) mutable { functionCount = ++calls; }));
    // A receiver's result, if any, is ignored.
    hub.Subscribe<SpeedMessage>([](const SpeedMessage& m) { return m.Content(); });
    for (int i = 0; i < 3; ++i) hub.Publish(SpeedMessage(&sender, i));
    EXPECT_EQ(lambdaCount, 3);
    EXPECT_EQ(functionCount, 3);
}

TEST_F(GameMessengerHubPublish, FilterDecidesPerMessage) {
    std::vector<int> received;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { received.push_back(m.Content()); },
                                [](const SpeedMessage& m) { return m.Content() > 10; });
    // The limit is exclusive: 5 and 10 are refused, 50 and 11 pass.
    for (int speed : {5, 50, 10, 11}) hub.Publish(SpeedMessage(&sender, speed));
    EXPECT_EQ(received, (std::vector<int>{50, 11}));
}

TEST_F(GameMessengerHubPublish, UnsubscribingALaterReceiverDuringDeliveryTakesEffectNextTime) {
    // Empty until the second Subscribe below returns. The first receiver captures it by reference
    // and so sees the token by the time a message is published.
    TokenPtr later;
    auto aliveMarker = std::make_shared<int>(0);
    std::weak_ptr<int> markerSeen = aliveMarker;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) {
        log.push_back("first");
        if (later) hub.Unsubscribe(later);
    });
    // The marker is moved into the receiver, leaving no owner in the test. The weak pointer thus
    // expires exactly when the last copy of this receiver is destroyed, even though the test still
    // holds the token.
    later = hub.Subscribe<SpeedMessage>([this, marker = std::move(aliveMarker)](const SpeedMessage&) {
        log.push_back("later");
    });

    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later"}));
    // The removed record lived until the publication ended, and no longer.
    EXPECT_TRUE(markerSeen.expired());

    log.clear();
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(GameMessengerHubPublish, ReceiverMayUnsubscribeItself) {
    TokenPtr self;
    int calls = 0;
    // Captured by reference because the token does not exist until Subscribe returns; a copy taken
    // here would be empty.
    self = hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) {
        ++calls;
        hub.Unsubscribe(self);
    });
    hub.Publish(SpeedMessage(&sender, 1));
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub.SubscriptionCount(), 0u);
}

TEST_F(GameMessengerHubPublish, ReceiverSubscribedDuringDeliveryStartsWithTheNextMessage) {
    std::vector<int> lateReceived;
    bool subscribed = false;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) {
        if (subscribed) return;
        subscribed = true;
        // The inner receiver refers to the test's own lateReceived, not to anything local to this
        // lambda, so it stays valid after the lambda returns.
        hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { lateReceived.push_back(m.Content()); });
    });
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_TRUE(lateReceived.empty());
    hub.Publish(SpeedMessage(&sender, 2));
    EXPECT_EQ(lateReceived, (std::vector<int>{2}));
}

TEST_F(GameMessengerHubPublish, ManyChangesDuringDeliveryLeaveTheCurrentReceiversIntact) {
    TokenPtr third;
    bool changed = false;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) {
        log.push_back("first");
        // Changes are made only during the first message; otherwise the second would add another
        // 21 receivers.
        if (changed) return;
        changed = true;
        for (int i = 0; i < 20; ++i) Record<SpeedMessage>("added");
        hub.Unsubscribe(third);
        Record<SpeedMessage>("added last");
    });
    Record<SpeedMessage>("second");
    third = Record<SpeedMessage>("third");

    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));

    log.clear();
    hub.Publish(SpeedMessage(&sender, 1));
    // 23 entries are first, second, twenty times added, and added last. The third receiver is
    // gone, so the added ones start at index 2 and the last one sits at index 22.
    ASSERT_EQ(log.size(), 23u);
    EXPECT_EQ(log[1], "second");
    EXPECT_EQ(log[2], "added");
    EXPECT_EQ(log.back(), "added last");
}

TEST_F(GameMessengerHubPublish, NestedPublicationCompletesBeforeTheNextOuterReceiver) {
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) {
        log.push_back("speed 1");
        hub.Publish(TextMessage(&sender, "inner"));
    });
    Record<TextMessage>("text 1");
    Record<SpeedMessage>("speed 2");
    Record<TextMessage>("text 2");

    hub.Publish(SpeedMessage(&sender, 1));
    // The inner Publish runs both text receivers before it returns, so speed 2 comes last although
    // it was subscribed before text 2.
    EXPECT_EQ(log, (std::vector<std::string>{"speed 1", "text 1", "text 2", "speed 2"}));
}

TEST_F(GameMessengerHubPublish, RecursivePublicationOfTheSameTypeUsesItsOwnSnapshot) {
    std::vector<int> received;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) {
        received.push_back(m.Content());
        if (m.Content() > 0) hub.Publish(SpeedMessage(&sender, m.Content() - 1));
    });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { received.push_back(100 + m.Content()); });
    hub.Publish(SpeedMessage(&sender, 2));
    // The first receiver logs 2 and publishes 1, which logs 1 and publishes 0, which logs 0 and
    // stops. Only then does the second receiver run, for the innermost message first: 100, then
    // 101 and 102 as the outer publications resume.
    EXPECT_EQ(received, (std::vector<int>{2, 1, 0, 100, 101, 102}));
}

TEST_F(GameMessengerHubPublish, BaseTypeSubscriptionsReceiveDerivedMessagesInOverallOrder) {
    Record<BaseMessage>("base 1");
    Record<DerivedMessage>("derived");
    Record<GameMessageBase>("any");
    Record<BaseMessage>("base 2");

    hub.Publish(DerivedMessage(&sender, 1));
    // A DerivedMessage matches its own type and both bases. The order is that of subscribing
    // across the types, not type by type.
    EXPECT_EQ(log, (std::vector<std::string>{"base 1", "derived", "any", "base 2"}));

    log.clear();
    hub.Publish(BaseMessage(&sender, 1));
    // A BaseMessage is not a DerivedMessage, so the derived receiver is passed over and the rest
    // keep their order.
    EXPECT_EQ(log, (std::vector<std::string>{"base 1", "any", "base 2"}));
}

TEST_F(GameMessengerHubPublish, SubscriptionToANewBaseTypeReachesAnAlreadyPublishedType) {
    Record<DerivedMessage>("derived");
    // The first publication of a type settles which subscribed types it matches. The BaseMessage
    // subscription comes after that and must still be found, while the unrelated SpeedMessage one
    // must not.
    hub.Publish(DerivedMessage(&sender, 1));
    Record<BaseMessage>("base");
    Record<SpeedMessage>("speed");
    hub.Publish(DerivedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"derived", "derived", "base"}));
}

TEST_F(GameMessengerHubPublish, FilterErrorReachesThePublisherAndReleasesTheLock) {
    int delivered = 0;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++delivered; });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++delivered; },
                                [](const SpeedMessage&) -> bool { throw std::runtime_error("filter broke"); });

    EXPECT_THROW(hub.Publish(SpeedMessage(&sender, 1)), std::runtime_error);
    // Even the unfiltered receiver subscribed first got nothing: filters run before any receiver
    // is called, so one that throws stops the whole delivery.
    EXPECT_EQ(delivered, 0);

    // The lock is recursive, so only another thread can show it was released.
    hub.SetSubscriptionsPadlockTimeout(std::chrono::milliseconds(20));
    TokenPtr fromOtherThread;
    std::thread other([&] { fromOtherThread = hub.Subscribe<TextMessage>([](const TextMessage&) {}); });
    other.join();
    EXPECT_NE(fromOtherThread, nullptr);
}

TEST_F(GameMessengerHubPublish, FilterMaySubscribeAndPublishOnTheSameThread) {
    bool subscribedFromFilter = false;
    hub.Subscribe<SpeedMessage>(
        [&](const SpeedMessage&) { log.push_back("speed"); },
        [&](const SpeedMessage&) {
            // The filter runs under the lock, so this nested publication works only because the
            // same thread may take the lock again.
            hub.Publish(TextMessage(&sender, "from filter"));
            if (!subscribedFromFilter) {
                subscribedFromFilter = true;
                Record<SpeedMessage>("added by filter");
            }
            return true;
        });
    Record<TextMessage>("text");

    hub.Publish(SpeedMessage(&sender, 1));
    // The text receiver runs while the filter is still deciding, hence before speed. The receiver
    // added by the filter was not among the candidates of this message and first appears with the
    // next one.
    EXPECT_EQ(log, (std::vector<std::string>{"text", "speed"}));
    log.clear();
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"text", "speed", "added by filter"}));
}

TEST_F(GameMessengerHubPublish, FilterMayUnsubscribeACandidateThatStillGetsTheMessage) {
    TokenPtr later;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { log.push_back("first"); },
                                [&](const SpeedMessage&) {
                                    // The candidates are fixed before the filters run, so removing
                                    // one here does not take it out of the current message: the
                                    // first publication logs first and later, the second only
                                    // first.
                                    if (later) hub.Unsubscribe(later);
                                    return true;
                                });
    later = Record<SpeedMessage>("later");
    hub.Publish(SpeedMessage(&sender, 1));
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later", "first"}));
}

TEST_F(GameMessengerHubPublish, TypedAndUntypedUnsubscribeRemoveTheSame) {
    const TokenPtr a = Record<SpeedMessage>("a");
    const TokenPtr b = Record<SpeedMessage>("b");
    hub.Unsubscribe<TextMessage>(a);  // the type argument plays no part
    hub.Unsubscribe(b);
    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_TRUE(log.empty());
    // Both removals must have taken effect, although one call named TextMessage for a token that
    // belongs to a SpeedMessage subscription.
    EXPECT_EQ(hub.SubscriptionCount(), 0u);
}

}  // namespace
}  // namespace HubTests
