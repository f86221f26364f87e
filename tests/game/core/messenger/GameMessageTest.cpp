/*
 * Exercises message objects on their own, with no hub: a constructor refuses a missing sender or
 * cancel action, a message watches its sender without owning it, and its content can be replaced.
 * ArgumentErrorOf turns a refused construction into the name of the argument at fault, so the
 * tests compare plain strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "HubTestSupport.h"
#include "game/core/messenger/CancellableGenericGameMessage.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace HubTests {
namespace {

using GameMessenger::CancellableGenericGameMessage;

class CancellableSpeed : public CancellableGenericGameMessage<int> {
public:
    using CancellableGenericGameMessage::CancellableGenericGameMessage;
};

// Runs call and returns the text of the std::invalid_argument it throws, or "no error" when it
// returns normally. Another exception type is not caught and fails the test.
template <class TCall>
std::string ArgumentErrorOf(TCall call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

TEST(GameMessageBase, MissingSenderIsAnArgumentError) {
    EXPECT_EQ(ArgumentErrorOf([] { SpeedMessage(nullptr, 1); }), "sender");
    // The sender is checked before the cancel action.
    EXPECT_EQ(ArgumentErrorOf([] { CancellableSpeed(nullptr, 1, nullptr); }), "sender");
}

TEST(GameMessageBase, SenderReadsEmptyOnceTheSenderIsDestroyed) {
    auto sender = std::make_unique<TestSender>();
    const SpeedMessage message(sender.get(), 3);
    EXPECT_EQ(message.Sender(), sender.get());
    // Destroying the sender is what makes Sender() null; the message must not keep it alive or go
    // on returning the old address.
    sender.reset();
    EXPECT_EQ(message.Sender(), nullptr);
}

TEST(GameMessageBase, CopiesObserveTheSameSender) {
    auto sender = std::make_unique<TestSender>();
    const SpeedMessage original(sender.get(), 3);
    const SpeedMessage copy = original;
    EXPECT_EQ(copy.Sender(), sender.get());
    EXPECT_EQ(copy.Content(), 3);
    sender.reset();
    EXPECT_EQ(copy.Sender(), nullptr);
}

TEST(GenericGameMessage, ContentIsReadAndWritten) {
    TestSender sender;
    TextMessage message(&sender, "sweet");
    EXPECT_EQ(message.Content(), "sweet");
    message.SetContent("awesome");
    EXPECT_EQ(message.Content(), "awesome");
}

TEST(CancellableGenericGameMessage, MissingCancelActionIsAnArgumentError) {
    TestSender sender;
    EXPECT_EQ(ArgumentErrorOf([&] { CancellableSpeed(&sender, 1, std::function<void()>()); }), "cancelAction");
}

TEST(CancellableGenericGameMessage, CancelRunsTheGivenAction) {
    TestSender sender;
    int cancelled = 0;
    const CancellableSpeed message(&sender, 7, [&] { ++cancelled; });
    EXPECT_EQ(message.Content(), 7);
    // Cancel() only hands back the stored action; the second pair of parentheses runs it, taking
    // cancelled from 0 to 1.
    message.Cancel()();
    EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace HubTests
