/*
 * Checks the hub's Subscribe overloads through two tables whose rows are lambdas, each calling one
 * overload. The first table leaves arguments out and expects std::invalid_argument with the
 * missing argument's name as its whole text; the second passes real arguments and compares what
 * arrives with the row's flags. A fresh hub and proxy are made for each row, so no row sees
 * another's subscriptions or deliveries. A separate test applies the missing-argument rule to
 * publishing, unsubscribing and the hub's own constructor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace HubTests {
namespace {

using GameMessenger::GameMessageAction;
using GameMessenger::GameMessageFilter;
using GameMessenger::GameMessengerHub;
using GameMessenger::SharedGameMessageAction;
using GameMessenger::SharedGameMessageFilter;
using GameMessenger::Interfaces::IGameMessage;
using GameMessenger::Interfaces::IGameMessageProxy;
using GameMessenger::Interfaces::IGameMessageSubscription;
using TokenPtr = GameMessengerHub::TokenPtr;

// Passes each message on to the subscription after counting it, so a test can tell delivery
// through this proxy from delivery by another route. Without the forwarding call the action would
// not run and the received contents could not be compared.
class CountingProxy : public IGameMessageProxy {
public:
    void Deliver(const IGameMessage& message, const IGameMessageSubscription& subscription) override {
        ++deliveries;
        subscription.Deliver(message);
    }
    int deliveries = 0;
};

using Action = GameMessageAction<SpeedMessage>;
using Filter = GameMessageFilter<SpeedMessage>;
using SharedAction = SharedGameMessageAction<SpeedMessage>;
using SharedFilter = SharedGameMessageFilter<SpeedMessage>;
// The pointer type selects the proxy overloads. A std::function can also be built from a bare
// nullptr, so an untyped null could be taken for a filter.
IGameMessageProxy* const NoProxy = nullptr;

// ---- Missing arguments: every overload names the first missing one and adds nothing.

struct MissingArgumentCase {
    // Printed with each failed check, since all rows run inside one test and the values alone
    // would not tell which overload failed.
    const char* overload;
    // Receives the row's hub and a usable proxy. Rows that test a missing proxy ignore the second
    // argument and pass NoProxy.
    std::function<void(GameMessengerHub&, IGameMessageProxy*)> subscribe;
    // Compared with the whole exception text, so it must match the parameter name exactly,
    // including case.
    const char* expected;
};

// Where a row leaves out several arguments, the expected name fixes the order of the checks:
// action, then filter, then proxy.
TEST(GameMessengerHubArguments, SubscribeNamesTheFirstMissingArgument) {
    const Action action = [](const SpeedMessage&) {};
    const Filter filter = [](const SpeedMessage&) { return true; };
    const SharedAction sharedAction = std::make_shared<Action>(action);
    const SharedFilter sharedFilter = std::make_shared<Filter>(filter);
    // A shared pointer that is set but holds an empty function. It must count as missing just like
    // a null pointer, so a check of the pointer alone would not pass the weak row below.
    const SharedAction emptySharedAction = std::make_shared<Action>();

    // Example of the order: for (action, filter, strong, proxy), leaving out all three gives
    // "deliveryAction", supplying the action gives "messageFilter", and supplying the filter too
    // gives "proxy". The lambdas capture the callables above by reference, which is fine because
    // the table is used up within this test.
    const std::vector<MissingArgumentCase> cases = {
        {"(action)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(Action()); }, "deliveryAction"},
        {"(action, proxy)", [&](GameMessengerHub& h, IGameMessageProxy* p) { h.Subscribe<SpeedMessage>(Action(), p); }, "deliveryAction"},
        {"(action, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(action, NoProxy); }, "proxy"},
        {"(action, strong)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(SharedAction(), true); }, "deliveryAction"},
        {"(action, weak)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(emptySharedAction, false); }, "deliveryAction"},
        {"(action, strong, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(SharedAction(), true, NoProxy); }, "deliveryAction"},
        {"(action, strong, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(sharedAction, false, NoProxy); }, "proxy"},
        {"(action, proxy, strong)", [&](GameMessengerHub& h, IGameMessageProxy* p) { h.Subscribe<SpeedMessage>(SharedAction(), p, true); }, "deliveryAction"},
        {"(action, proxy, strong)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(sharedAction, NoProxy, true); }, "proxy"},
        {"(action, filter)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(Action(), Filter()); }, "deliveryAction"},
        {"(action, filter)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(action, Filter()); }, "messageFilter"},
        {"(action, filter, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(action, Filter(), NoProxy); }, "messageFilter"},
        {"(action, filter, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(action, filter, NoProxy); }, "proxy"},
        {"(action, filter, strong)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(sharedAction, SharedFilter(), false); }, "messageFilter"},
        {"(action, filter, strong, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(SharedAction(), SharedFilter(), true, NoProxy); }, "deliveryAction"},
        {"(action, filter, strong, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(sharedAction, SharedFilter(), true, NoProxy); }, "messageFilter"},
        {"(action, filter, strong, proxy)", [&](GameMessengerHub& h, IGameMessageProxy*) { h.Subscribe<SpeedMessage>(sharedAction, sharedFilter, true, NoProxy); }, "proxy"},
    };

    for (const MissingArgumentCase& c : cases) {
        // A new hub per row makes the zero count at the end of the loop speak for this row alone.
        GameMessengerHub hub;
        CountingProxy proxy;
        // ADD_FAILURE records the failure and carries on, so one overload that accepts a missing
        // argument does not hide the rows after it. An exception of another type is not caught
        // here and ends the whole test.
        try {
            c.subscribe(hub, &proxy);
            ADD_FAILURE() << c.overload << " accepted a missing " << c.expected;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.expected) << c.overload;
        }
        // Checked after either outcome: a rejected call must not leave a half-made record behind.
        EXPECT_EQ(hub.SubscriptionCount(), 0u) << c.overload;
    }
}

TEST(GameMessengerHubArguments, OtherOperationsNameTheirMissingArgument) {
    GameMessengerHub hub;
    // Runs one call and compares the whole exception text. The call is wrapped in a function
    // because it has to throw inside the try block, not while the arguments are being built.
    auto expectError = [](const std::function<void()>& call, const char* expected) {
        try {
            call();
            ADD_FAILURE() << "accepted a missing " << expected;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    };
    // The cast gives the null a message type, which a bare nullptr lacks.
    expectError([&] { hub.Publish(static_cast<const SpeedMessage*>(nullptr)); }, "message");
    expectError([&] { hub.PublishAsync(std::shared_ptr<const SpeedMessage>()); }, "message");
    expectError([&] { hub.Unsubscribe(nullptr); }, "subscriptionToken");
    // The typed and untyped forms of Unsubscribe must report a missing token under the same name.
    expectError([&] { hub.Unsubscribe<SpeedMessage>(nullptr); }, "subscriptionToken");
    // Here the constructor itself must throw, so the hub is declared inside the lambda and no
    // capture is needed.
    expectError([] { GameMessengerHub withoutHandler(nullptr); }, "subscriberErrorHandler");
}

// ---- What each overload does: filter, proxy and reference kind as its row says.

struct OverloadCase {
    const char* overload;
    // Subscribes `action` (owned by the test through the shared_ptr) with `filter` (which
    // accepts only even contents) and `proxy`, as the overload allows.
    std::function<TokenPtr(GameMessengerHub&, const SharedAction&, const SharedFilter&, IGameMessageProxy*)> subscribe;
    // When set, content 1 must be held back and only 2 arrives; otherwise both arrive.
    bool filtered;
    // When set, the proxy must count one delivery per received message; otherwise it must stay at
    // zero although the row was handed one.
    bool viaGivenProxy;
    // When set, the subscription must go on delivering after the test has let go of its callables.
    bool strong;
};

// Each row is checked in two phases: first with the callables alive, to see filter and proxy at
// work, then after the test has released them, to tell strong from weak.
TEST(GameMessengerHubArguments, EachOverloadUsesItsFilterProxyAndReferenceKind) {
    // Plain std::function overloads get a lambda that holds the test's shared callable, so
    // those subscriptions own it just as a strong record owns a shared one.
    auto forwardFilter = [](const SharedFilter& f) { return Filter([f](const SpeedMessage& m) { return (*f)(m); }); };

    const std::vector<OverloadCase> cases = {
        {"(action)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy*) {
             // Capturing the shared pointer by value makes the stored function a co-owner of the
             // test's action, so this row counts as strong. A capture by reference would end the
             // shared ownership and leave a dangling reference once the subscribing lambda
             // returns.
             return h.Subscribe<SpeedMessage>(Action([a](const SpeedMessage& m) { (*a)(m); })); }, false, false, true},
        {"(action, proxy)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(Action([a](const SpeedMessage& m) { (*a)(m); }), p); }, false, true, true},
        {"(action, true)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy*) {
             return h.Subscribe<SpeedMessage>(a, true); }, false, false, true},
        {"(action, false)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy*) {
             // The weak rows pass the shared pointer itself. A wrapping lambda would keep the
             // action alive and the row could not show a weak reference.
             return h.Subscribe<SpeedMessage>(a, false); }, false, false, false},
        {"(action, false, proxy)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(a, false, p); }, false, true, false},
        {"(action, proxy, true)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(a, p, true); }, false, true, true},
        {"(action, proxy, false)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter&, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(a, p, false); }, false, true, false},
        {"(action, filter)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter& f, IGameMessageProxy*) {
             // Both callables are wrapped, so the subscription owns the filter as well. Otherwise
             // the filter would die at the reset below and the strong check would fail.
             return h.Subscribe<SpeedMessage>(Action([a](const SpeedMessage& m) { (*a)(m); }), forwardFilter(f)); }, true, false, true},
        {"(action, filter, proxy)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter& f, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(Action([a](const SpeedMessage& m) { (*a)(m); }), forwardFilter(f), p); }, true, true, true},
        {"(action, filter, true)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter& f, IGameMessageProxy*) {
             return h.Subscribe<SpeedMessage>(a, f, true); }, true, false, true},
        {"(action, filter, false)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter& f, IGameMessageProxy*) {
             return h.Subscribe<SpeedMessage>(a, f, false); }, true, false, false},
        {"(action, filter, false, proxy)", [&](GameMessengerHub& h, const SharedAction& a, const SharedFilter& f, IGameMessageProxy* p) {
             return h.Subscribe<SpeedMessage>(a, f, false, p); }, true, true, false},
    };

    TestSender sender;
    for (const OverloadCase& c : cases) {
        GameMessengerHub hub;
        CountingProxy proxy;
        std::vector<int> received;
        // Records contents rather than a count, so a wrong message and a wrong number of messages
        // both show up in the comparison.
        auto action = std::make_shared<Action>([&](const SpeedMessage& m) { received.push_back(m.Content()); });
        auto filter = std::make_shared<Filter>([](const SpeedMessage& m) { return m.Content() % 2 == 0; });
        const TokenPtr token = c.subscribe(hub, action, filter, &proxy);
        // ASSERT leaves the test at once, unlike the EXPECT checks, so later rows do not run if an
        // overload returns no token.
        ASSERT_NE(token, nullptr) << c.overload;

        hub.Publish(SpeedMessage(&sender, 1));
        hub.Publish(SpeedMessage(&sender, 2));
        // Contents 1 and 2 are published. The even filter rejects 1, which leaves {2}; a row
        // without a filter receives {1, 2} in publishing order.
        const std::vector<int> expected = c.filtered ? std::vector<int>{2} : std::vector<int>{1, 2};
        EXPECT_EQ(received, expected) << c.overload;
        // A filtered row through the proxy expects 1 delivery and an unfiltered one 2, so a
        // message the filter rejects must not reach the proxy either.
        EXPECT_EQ(proxy.deliveries, c.viaGivenProxy ? static_cast<int>(received.size()) : 0) << c.overload;

        // Drop the test's own references: only a strong subscription keeps them alive.
        received.clear();
        action.reset();
        filter.reset();
        // Content 4 is even and would pass the filter, so if nothing arrives the cause is the
        // released callables.
        hub.Publish(SpeedMessage(&sender, 4));
        EXPECT_EQ(received.size(), c.strong ? 1u : 0u) << c.overload;
        // Holds for weak rows too: a record whose callables are gone stops delivering but stays in
        // the hub.
        EXPECT_EQ(hub.SubscriptionCount(), 1u) << c.overload;
    }
}

}  // namespace
}  // namespace HubTests
