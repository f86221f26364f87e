/*
 * Tests the token that Subscribe hands out: what its constructor accepts, and how it ends a
 * subscription. The token refers to its hub weakly, so it can outlive the hub, and disposing of it
 * then has no effect. The hub recognises a subscription by the identity of the token object, so a
 * second token with equal contents removes nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessageSubscriptionToken;
using GameMessenger::GameMessengerHub;
using GameMessenger::Interfaces::IGameMessengerHub;

TEST(GameMessageSubscriptionToken, ConstructorRejectsMissingHubThenNonMessageType) {
    auto hub = std::make_shared<GameMessengerHub>();
    const std::weak_ptr<IGameMessengerHub> liveHub = hub;

    try {
        // Both arguments are wrong, since int is not a message type either. Getting "hub" shows
        // that the hub is checked first.
        GameMessageSubscriptionToken token(std::weak_ptr<IGameMessengerHub>(), std::type_identity<int>{});
        FAIL() << "missing hub accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "hub");
    }
    try {
        // With a live hub the type check is reached, and it reports through std::out_of_range
        // instead of std::invalid_argument.
        GameMessageSubscriptionToken token(liveHub, std::type_identity<int>{});
        FAIL() << "non-message type accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "messageType");
    }
    const GameMessageSubscriptionToken token(liveHub, std::type_identity<SpeedMessage>{});
    EXPECT_EQ(token.MessageType(), typeid(SpeedMessage));

    hub.reset();
    // The weak pointer once had a hub but has now expired, which must be treated the same as one
    // that was never set.
    EXPECT_THROW(GameMessageSubscriptionToken(liveHub, std::type_identity<SpeedMessage>{}), std::invalid_argument);
}

// Two subscriptions of the same message type show that removal goes by subscription, not by type:
// after the first is disposed of, the second still gets the message.
TEST(GameMessageSubscriptionToken, DisposeUnsubscribesOnceAndOnlyThisSubscription) {
    GameMessengerHub hub;
    TestSender sender;
    int first = 0, second = 0;
    auto firstToken = hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++first; });
    auto secondToken = hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++second; });

    firstToken->Dispose();
    firstToken->Dispose();  // finds nothing the second time
    hub.Publish(SpeedMessage(&sender, 1));

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(hub.SubscriptionCount(), 1u);
}

TEST(GameMessageSubscriptionToken, OutlivesItsHubHarmlessly) {
    std::shared_ptr<GameMessageSubscriptionToken> token;
    {
        GameMessengerHub hub;
        token = hub.Subscribe<SpeedMessage>([](const SpeedMessage&) {});
    }
    // The hub left scope with the block above, so this call has no hub to reach and must return
    // quietly.
    token->Dispose();
    EXPECT_EQ(token->MessageType(), typeid(SpeedMessage));
}

TEST(GameMessageSubscriptionToken, RemovalMatchesTheTokenObjectNotItsContents) {
    auto hub = std::make_shared<GameMessengerHub>();
    TestSender sender;
    int delivered = 0;
    auto token = hub->Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++delivered; });
    // Same hub, same message type, different object: not this subscription.
    auto lookalike = std::make_shared<GameMessageSubscriptionToken>(std::weak_ptr<IGameMessengerHub>(hub),
                                                                    std::type_identity<SpeedMessage>{});
    // Tried both through the hub and through the token itself; neither may end the real
    // subscription, which the delivery below confirms.
    hub->Unsubscribe(lookalike);
    lookalike->Dispose();
    hub->Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(delivered, 1);

    // The real token does remove the record, so the count stays at 1 after another publish.
    hub->Unsubscribe<SpeedMessage>(token);
    hub->Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace HubTests
