/*
 * Checks the two places where a hub's delivery can be customised: the proxy that stands between a
 * publication and a subscription, and the handler that is given what a receiver throws. The helper
 * proxies either pass on a message of another type or only record the call, and the helper
 * handlers either record the error or throw it again. The SubscriberErrors fixture joins a
 * recording handler to its hub and also reads CrashReport, because a failure is expected in both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "engine/services/CrashReport.h"
#include "game/core/messenger/DefaultGameMessageProxy.h"
#include "game/core/messenger/DefaultSubscriberErrorHandler.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using engine::services::CrashReport;
using GameMessenger::DefaultGameMessageProxy;
using GameMessenger::DefaultSubscriberErrorHandler;
using GameMessenger::GameMessageAction;
using GameMessenger::GameMessengerHub;
using GameMessenger::Interfaces::IGameMessage;
using GameMessenger::Interfaces::IGameMessageProxy;
using GameMessenger::Interfaces::IGameMessageSubscription;
using GameMessenger::Interfaces::ISubscriberErrorHandler;

// An exception_ptr cannot be inspected directly, so it is thrown again and sorted by the catch
// clauses. The pointer must not be null, as std::rethrow_exception requires. A thrown int such as
// 42 ends in the last clause.
std::string TextOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "not a std::exception";
    }
}

class RecordingErrorHandler : public ISubscriberErrorHandler {
public:
    void Handle(const IGameMessage& message, std::exception_ptr error) override {
        // Only the address is kept, so a test may compare it while the published message still
        // exists but must not rely on it afterwards.
        messages.push_back(&message);
        errors.push_back(TextOf(error));
    }
    std::vector<const IGameMessage*> messages;
    std::vector<std::string> errors;
};

// Hands every subscription a message of the wrong type, as a broken proxy might.
class WrongMessageProxy : public IGameMessageProxy {
public:
    void Deliver(const IGameMessage&, const IGameMessageSubscription& subscription) override {
        subscription.Deliver(TextMessage(&sender, "wrong"));
    }
    // Lives as long as the proxy, so each foreign message has a live sender to point to.
    TestSender sender;
};

// Keeps the messages to deliver them later, like a proxy that marshals to another loop.
class DeferringProxy : public IGameMessageProxy {
public:
    void Deliver(const IGameMessage& message, const IGameMessageSubscription& subscription) override {
        // Nothing is delivered here and only addresses are stored. Whoever uses an entry later
        // must make sure that the message and the subscription still exist.
        seen.push_back({&message, &subscription});
    }
    struct Seen {
        const IGameMessage* message;
        const IGameMessageSubscription* subscription;
    };
    std::vector<Seen> seen;
};

class SubscriberErrors : public ::testing::Test {
protected:
    // The report's entries are static and outlive a test, so they are cleared before and after
    // each one; leftovers would upset the exact counts below.
    void SetUp() override { CrashReport::ClearForTests(); }
    void TearDown() override { CrashReport::ClearForTests(); }

    std::vector<CrashReport::Entry> HubExceptions() const {
        std::vector<CrashReport::Entry> found;
        for (const CrashReport::Entry& entry : CrashReport::Entries()) {
            // Other parts of the program may write to the same report, so only exceptions logged
            // under the hub's publish name are counted.
            if (entry.isException && entry.where == "GameMessengerHub.Publish") found.push_back(entry);
        }
        return found;
    }

    // Declared before hub because members are initialised in that order and the hub's initialiser
    // uses the handler.
    std::shared_ptr<RecordingErrorHandler> handler = std::make_shared<RecordingErrorHandler>();
    GameMessengerHub hub{handler};
    TestSender sender;
};

TEST_F(SubscriberErrors, FailingReceiverIsReportedAndTheOthersStillRun) {
    std::vector<std::string> log;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { log.push_back("first"); });
    hub.Subscribe<SpeedMessage>([](const SpeedMessage&) { throw std::runtime_error("receiver broke"); });
    // An int is not a std::exception; it shows that the hub catches arbitrary types and carries on
    // to the last receiver.
    hub.Subscribe<SpeedMessage>([](const SpeedMessage&) { throw 42; });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { log.push_back("last"); });

    const SpeedMessage message(&sender, 1);
    EXPECT_NO_THROW(hub.Publish(message));

    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(handler->errors, (std::vector<std::string>{"receiver broke", "not a std::exception"}));
    // The comparison is by address, so the handler must be given the published object itself and
    // not a copy, once for each of the two failures.
    EXPECT_EQ(handler->messages, (std::vector<const IGameMessage*>{&message, &message}));
    const auto reported = HubExceptions();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].text, "receiver broke");
}

TEST_F(SubscriberErrors, DefaultHandlerSwallowsTheFailureAfterItIsLogged) {
    // The fixture's hub has the recording handler, so a separate hub built without one is needed
    // to reach the default behaviour.
    GameMessengerHub plainHub;
    int after = 0;
    plainHub.Subscribe<SpeedMessage>([](const SpeedMessage&) { throw std::logic_error("oops"); });
    plainHub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++after; });
    EXPECT_NO_THROW(plainHub.Publish(SpeedMessage(&sender, 1)));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(HubExceptions().size(), 1u);

    DefaultSubscriberErrorHandler swallow;
    EXPECT_NO_THROW(swallow.Handle(SpeedMessage(&sender, 1), std::make_exception_ptr(std::runtime_error("x"))));
}

TEST_F(SubscriberErrors, ProxyHandingAForeignMessageFailsLikeAReceiver) {
    WrongMessageProxy proxy;
    auto action = std::make_shared<GameMessageAction<SpeedMessage>>([](const SpeedMessage&) {});
    // The same action is subscribed in two forms, by value and through a shared pointer with
    // false, the weak form. The local action stays alive through the publication, so the weak
    // subscription still has something to call. Both find a TextMessage where a SpeedMessage is
    // due, and each reports it in its own words, in subscription order.
    hub.Subscribe<SpeedMessage>(*action, &proxy);
    hub.Subscribe<SpeedMessage>(action, false, &proxy);

    hub.Publish(SpeedMessage(&sender, 1));
    EXPECT_EQ(handler->errors,
              (std::vector<std::string>{"Message is not the correct type", "Message is not correct tyoe"}));
}

TEST(DeliveryProxies, ProxyDecidesWhenTheSubscriptionIsCalled) {
    GameMessengerHub hub;
    TestSender sender;
    DeferringProxy proxy;
    std::vector<int> received;
    const auto token =
        hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { received.push_back(m.Content()); }, &proxy);

    // A named message rather than a temporary: the proxy keeps its address, and it is used again
    // after Publish has returned.
    const SpeedMessage message(&sender, 5);
    hub.Publish(message);
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(proxy.seen.size(), 1u);
    EXPECT_EQ(proxy.seen[0].message, &message);
    EXPECT_EQ(proxy.seen[0].subscription->SubscriptionToken(), token);

    // Calling the subscription by hand does what the proxy held back, so the receiver gets 5 only
    // now.
    proxy.seen[0].subscription->Deliver(*proxy.seen[0].message);
    EXPECT_EQ(received, (std::vector<int>{5}));
}

TEST(DeliveryProxies, DefaultProxyIsOneInstanceThatDeliversAtOnce) {
    EXPECT_EQ(DefaultGameMessageProxy::Instance(), DefaultGameMessageProxy::Instance());

    GameMessengerHub hub;
    TestSender sender;
    DeferringProxy capture;
    int received = 0;
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { received += m.Content(); }, &capture);
    // This publication serves to capture the subscription. Its message is a temporary that ends
    // with the statement, so only the subscription of the recorded entry may be used below.
    hub.Publish(SpeedMessage(&sender, 3));
    ASSERT_EQ(capture.seen.size(), 1u);

    DefaultGameMessageProxy::Instance()->Deliver(SpeedMessage(&sender, 4), *capture.seen[0].subscription);
    // The sum is 4 and not 7, because the 3 was held by the capturing proxy and never reached the
    // receiver.
    EXPECT_EQ(received, 4);
}

}  // namespace
}  // namespace HubTests

namespace HubTests {
namespace {

class EscalatingErrorHandler : public GameMessenger::Interfaces::ISubscriberErrorHandler {
public:
    void Handle(const GameMessenger::Interfaces::IGameMessage&, std::exception_ptr error) override {
        // Throwing out of Handle carries the original exception through Publish to its caller.
        std::rethrow_exception(error);
    }
};

TEST(SubscriberErrorHandler, MayRethrowToEscalateToThePublisher) {
    GameMessenger::GameMessengerHub hub(std::make_shared<EscalatingErrorHandler>());
    TestSender sender;
    int later = 0;
    hub.Subscribe<SpeedMessage>([](const SpeedMessage&) { throw std::runtime_error("fatal for this caller"); });
    hub.Subscribe<SpeedMessage>([&](const SpeedMessage&) { ++later; });
    EXPECT_THROW(hub.Publish(SpeedMessage(&sender, 1)), std::runtime_error);
    // The second receiver never ran: an error that leaves the handler ends the delivery, unlike
    // one the handler absorbs.
    EXPECT_EQ(later, 0);
    // The hub is still usable afterwards.
    hub.Publish(TextMessage(&sender, "fine"));
}

}  // namespace
}  // namespace HubTests
