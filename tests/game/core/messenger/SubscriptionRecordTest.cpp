/*
 * Tests the strong and weak subscription records directly, without publishing through a hub. One
 * fixture holds the token, action and filter and builds whichever record the test parameter
 * selects, so each test body runs once per kind. Where the two kinds differ, the expected value is
 * chosen by the same parameter. The fixture's own shared pointers matter: resetting one leaves a
 * weak record with nothing to call, while a strong record keeps its callable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::AcceptAllFilter;
using GameMessenger::GameMessageAction;
using GameMessenger::GameMessageFilter;
using GameMessenger::GameMessageSubscriptionToken;
using GameMessenger::GameMessengerHub;
using GameMessenger::SharedGameMessageAction;
using GameMessenger::SharedGameMessageFilter;
using GameMessenger::Interfaces::IGameMessengerHub;
using GameMessenger::Interfaces::IGameMessageSubscription;

using Strong = GameMessengerHub::StrongGameMessageSubscription<SpeedMessage>;
using Weak = GameMessengerHub::WeakGameMessageSubscription<SpeedMessage>;

// Both records are built from the same three arguments and share most rules; the
// fixture builds either one so the shared rules are written once.
class SubscriptionRecords : public ::testing::TestWithParam<bool> {
protected:
    bool IsStrong() const { return GetParam(); }

    // The parameters are copies of the fixture's pointers and are gone when this returns. After
    // that, a weak record depends on the fixture's references alone.
    std::unique_ptr<IGameMessageSubscription> Make(std::shared_ptr<GameMessageSubscriptionToken> token,
                                                   SharedGameMessageAction<SpeedMessage> action,
                                                   SharedGameMessageFilter<SpeedMessage> filter) {
        if (IsStrong()) return std::make_unique<Strong>(std::move(token), std::move(action), std::move(filter));
        return std::make_unique<Weak>(std::move(token), action, filter);
    }

    // Turns the outcome into a string, so a test can compare success and each failure in one line.
    // The record is discarded at once; exceptions of other types pass through to the test.
    std::string ConstructionError(std::shared_ptr<GameMessageSubscriptionToken> token,
                                  SharedGameMessageAction<SpeedMessage> action,
                                  SharedGameMessageFilter<SpeedMessage> filter) {
        try {
            Make(std::move(token), std::move(action), std::move(filter));
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "no error";
    }

    // Must stay above the token: members are initialised in declaration order, and the token is
    // built from this pointer. It also keeps the hub alive for as long as the fixture.
    std::shared_ptr<GameMessengerHub> hub = std::make_shared<GameMessengerHub>();
    // A constructor's template arguments cannot be written out in the call, so the message type
    // travels as a type_identity value.
    std::shared_ptr<GameMessageSubscriptionToken> token = std::make_shared<GameMessageSubscriptionToken>(
        std::weak_ptr<IGameMessengerHub>(hub), std::type_identity<SpeedMessage>{});
    // Adds up contents instead of counting calls: one delivery of content 2 gives 2, a repeated
    // one would give 4.
    int delivered = 0;
    SharedGameMessageAction<SpeedMessage> action =
        std::make_shared<GameMessageAction<SpeedMessage>>([this](const SpeedMessage& m) { delivered += m.Content(); });
    SharedGameMessageFilter<SpeedMessage> evenOnly =
        std::make_shared<GameMessageFilter<SpeedMessage>>([](const SpeedMessage& m) { return m.Content() % 2 == 0; });
    TestSender sender;
};

// Each line supplies one more valid argument than the last kind of failure, which fixes the order
// token, action, filter. A null pointer and a pointer to an empty function must be reported alike.
TEST_P(SubscriptionRecords, ConstructorNamesTheFirstMissingArgument) {
    const auto emptyAction = std::make_shared<GameMessageAction<SpeedMessage>>();
    const auto emptyFilter = std::make_shared<GameMessageFilter<SpeedMessage>>();
    EXPECT_EQ(ConstructionError(nullptr, nullptr, nullptr), "subscriptionToken");
    EXPECT_EQ(ConstructionError(token, nullptr, nullptr), "deliveryAction");
    EXPECT_EQ(ConstructionError(token, emptyAction, evenOnly), "deliveryAction");
    EXPECT_EQ(ConstructionError(token, action, nullptr), "messageFilter");
    EXPECT_EQ(ConstructionError(token, action, emptyFilter), "messageFilter");
    EXPECT_EQ(ConstructionError(token, action, evenOnly), "no error");
}

TEST_P(SubscriptionRecords, AttemptsOnlyMessagesOfItsTypeThatPassTheFilter) {
    const auto record = Make(token, action, evenOnly);
    EXPECT_EQ(record->SubscriptionToken(), token);
    const SpeedMessage even(&sender, 2), odd(&sender, 3);
    // Its text is "2", yet it must be turned down for its type before the even-number filter could
    // matter.
    const TextMessage other(&sender, "2");
    // A null message is a plain refusal here, not an exception.
    EXPECT_FALSE(record->ShouldAttemptDelivery(nullptr));
    EXPECT_FALSE(record->ShouldAttemptDelivery(&other));
    EXPECT_FALSE(record->ShouldAttemptDelivery(&odd));
    EXPECT_TRUE(record->ShouldAttemptDelivery(&even));

    record->Deliver(even);
    EXPECT_EQ(delivered, 2);
}

// Accepts every message of the right type, so the error can come from the type check alone and not
// from the filter.
TEST_P(SubscriptionRecords, DeliveringAForeignMessageIsAnArgumentError) {
    const auto record = Make(token, action, AcceptAllFilter<SpeedMessage>());
    try {
        record->Deliver(TextMessage(&sender, "x"));
        FAIL() << "foreign message delivered";
    } catch (const std::invalid_argument& error) {
        // The two records word it differently; both texts are relied on as written.
        EXPECT_STREQ(error.what(), IsStrong() ? "Message is not the correct type" : "Message is not correct tyoe");
    }
    EXPECT_EQ(delivered, 0);
}

// The record is made before the reset, so both kinds start with a live action. With content 2, the
// strong record still delivers and the total is 2; the weak one leaves it at 0.
TEST_P(SubscriptionRecords, ReleasedCallablesStopOnlyTheWeakRecord) {
    const auto record = Make(token, action, evenOnly);
    const SpeedMessage even(&sender, 2);
    action.reset();
    EXPECT_EQ(record->ShouldAttemptDelivery(&even), IsStrong());
    record->Deliver(even);  // the weak record returns without calling anything
    EXPECT_EQ(delivered, IsStrong() ? 2 : 0);
}

TEST_P(SubscriptionRecords, ReleasedFilterStopsOnlyTheWeakRecord) {
    const auto record = Make(token, action, evenOnly);
    const SpeedMessage even(&sender, 2);
    // The action stays alive here, which shows that losing the filter alone is enough to stop a
    // weak record.
    evenOnly.reset();
    EXPECT_EQ(record->ShouldAttemptDelivery(&even), IsStrong());
}

// The name function replaces the parameter's index in the test names, so a failure report says
// which kind of record failed.
INSTANTIATE_TEST_SUITE_P(StrongAndWeak, SubscriptionRecords, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Strong" : "Weak"; });

}  // namespace
}  // namespace HubTests
