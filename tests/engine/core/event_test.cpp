/*
 * Exercises Event together with the Connection that Subscribe returns. Handlers append to a local
 * list or bump a counter, so each test reads the call order and count after a Raise. The cases
 * cover the three ways a subscription ends (its Connection going away, Disconnect, or its owner's
 * destruction) and what a Raise does when handlers change the list or throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/event.hpp"
#include "support/probe.hpp"

using engine::Connection;
using engine::Event;
using ::testing::ElementsAre;

namespace {

TEST(Event, SubscriptionOrderDuplicatesAndHasSubscribers) {
    Event<int> e;
    std::vector<std::string> got;
    EXPECT_FALSE(e.HasSubscribers());
    auto handler = [&](int v) { got.push_back("h" + std::to_string(v)); };
    Connection a = e.Subscribe(handler);
    Connection b = e.Subscribe([&](int v) { got.push_back("other" + std::to_string(v)); });
    Connection c = e.Subscribe(handler);  // the same handler again runs twice
    EXPECT_TRUE(e.HasSubscribers());
    e.Raise(1);
    EXPECT_THAT(got, ElementsAre("h1", "other1", "h1"));
}

TEST(Event, ReleasingTheConnectionUnsubscribes) {
    Event<> e;
    int calls = 0;
    {
        // The Connection dies with this scope, so the Raise after it reaches nobody and calls
        // stays 1.
        Connection c = e.Subscribe([&] { ++calls; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.HasSubscribers());
    Connection kept = e.Subscribe([&] { ++calls; });
    kept.Detach();  // lives as long as the event
    e.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Event, ChangesDuringARaiseFollowTheWalkRule) {
    Event<> e;
    std::vector<std::string> got;
    Connection second, late;
    Connection first = e.Subscribe([&] {
        got.push_back("first");
        second.Disconnect();                                 // removed during the walk: not called
        late = e.Subscribe([&] { got.push_back("late"); });  // added: waits for the next raise
    });
    second = e.Subscribe([&] { got.push_back("second"); });
    e.Raise();
    EXPECT_THAT(got, ElementsAre("first"));
    got.clear();
    // Without this the next Raise would record "first" again and replace the connection held in
    // late while the walk is running.
    first.Disconnect();
    e.Raise();
    EXPECT_THAT(got, ElementsAre("late"));
}

TEST(Event, AHandlerMayUnsubscribeItselfAndAThrowingOneEndsOnlyItself) {
    engine::TestWorld tw;
    Event<> e;
    int calls = 0;
    Connection self;
    self = e.Subscribe([&] {
        ++calls;
        self.Disconnect();
    });
    Connection thrower = e.Subscribe([] { throw std::runtime_error("bad handler"); });
    Connection after = e.Subscribe([&] { ++calls; });
    e.Raise();
    e.Raise();
    // The self-removing handler counts once and the one after the thrower counts on both raises: 1
    // + 2 = 3.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tw.log().Count("bad handler"), 2);
}

TEST(Event, OwnedSubscriptionsEndWithTheirOwner) {
    engine::TestWorld tw;
    Event<> e;
    int calls = 0;
    auto& go = engine::GameObject::Create("owner");
    // Detach gives up the Connection, so only the owner's destruction can end this subscription.
    e.Subscribe(go, [&] { ++calls; }).Detach();
    e.Raise();
    engine::DestroyImmediate(go);
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
