/*
 * Exercises Event and the Subscription that Subscribe returns, which keeps a handler registered
 * for as long as it is held. The harder cases change the set of handlers from inside a handler, or
 * let a subscription outlive its event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Event.h"

namespace lf {
namespace {

TEST(EventTest, SubscriptionUnsubscribesOnResetAndDestruction) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e.Invoke(2);
        EXPECT_EQ(e.SubscriberCount(), 1u);
    }
    e.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(EventTest, HandlerRemovedDuringDispatchIsNotCalledAfterwards) {
    Event<> e;
    std::vector<int> calls;
    // Declared ahead of first, whose handler captures it by reference; it is filled in below,
    // before Invoke runs that handler.
    Subscription second;
    Subscription first = e.Subscribe([&] {
        calls.push_back(1);
        second.Reset();
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventTest, HandlerAddedDuringDispatchWaitsForTheNextOne) {
    Event<> e;
    int late = 0;
    std::vector<Subscription> extra;
    Subscription s = e.Subscribe([&] {
        // Many subscriptions force the slot storage to grow while this handler runs.
        for (int i = 0; i < 64; ++i) extra.push_back(e.Subscribe([&] { ++late; }));
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    // Without this the second Invoke would run the adding handler again.
    s.Reset();
    e.Invoke();
    EXPECT_EQ(late, 64);
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndSubscriptionOutlivesEvent) {
    std::optional<Event<>> e(std::in_place);
    int calls = 0;
    Subscription self;
    self = e->Subscribe([&] {
        ++calls;
        self.Reset();
    });
    e->Invoke();
    e->Invoke();
    EXPECT_EQ(calls, 1);
    Subscription dangling = e->Subscribe([] {});
    e.reset();
    EXPECT_FALSE(dangling.Active());
    dangling.Reset();  // must not touch the dead event
}

TEST(EventTest, MovedSubscriptionKeepsOneRegistration) {
    Event<> e;
    int calls = 0;
    Subscription a = e.Subscribe([&] { ++calls; });
    Subscription b = std::move(a);
    // a no longer owns the registration, so resetting it must leave the one in b alone.
    a.Reset();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    // Assigning an empty subscription drops the registration b held.
    b = Subscription();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lf
