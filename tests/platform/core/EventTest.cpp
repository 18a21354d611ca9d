#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace octo {
namespace {

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int> e;
    e.Raise(3);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, HandlersRunInOrderAndAResetSubscriptionIsSkipped) {
    Event<int> e;
    std::vector<int> log;
    Subscription a = e.Subscribe([&](int v) { log.push_back(v); });
    Subscription b = e.Subscribe([&](int v) { log.push_back(v * 10); });
    e.SubscribeForever([&](int v) { log.push_back(v * 100); });
    e.Raise(1);
    a.Reset();
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(b.Active());
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 100, 20, 200}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> e;
    std::vector<char> log;
    Subscription self, later, added;
    self = e.Subscribe([&] {
        log.push_back('a');
        self.Reset();                                     // removes itself while running
        added = e.Subscribe([&] { log.push_back('n'); }); // not called by this raise
        later.Reset();                                    // skipped at once
    });
    later = e.Subscribe([&] { log.push_back('l'); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a'}));
    e.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'n'}));
}

TEST(Event, NestedRaiseAndClearInsideHandlers) {
    Event<int> e;
    std::vector<int> log;
    Subscription first = e.Subscribe([&](int v) {
        log.push_back(v);
        if (v == 1) e.Raise(2); // re-entrant raise sees the same handlers
    });
    Subscription second = e.Subscribe([&](int v) {
        log.push_back(v * 10);
        if (v == 1) e.Clear();
    });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 20, 10}));
    EXPECT_FALSE(e.HasSubscribers());
    first.Reset(); // already gone: nothing happens
    e.Raise(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST(Event, HandlerSurvivesUnsubscribingItselfAndCapturesStayValid) {
    // A handler holding state in its capture must not be destroyed while it runs.
    Event<const std::string&> e;
    std::vector<std::string> log;
    std::vector<Subscription> grown;
    Subscription self;
    auto payload = std::make_shared<std::string>("kept");
    self = e.Subscribe([&, payload](const std::string& v) {
        self.Reset();
        for (int i = 0; i < 64; ++i)
            grown.push_back(e.Subscribe([](const std::string&) {})); // grow the list meanwhile
        log.push_back(v + *payload);
    });
    payload.reset();
    e.Raise("still ");
    EXPECT_EQ(log, std::vector<std::string>{"still kept"});
    EXPECT_EQ(e.SubscriberCount(), 64u);
}

// A subscription and its event may go in either order, and a subscription
// may move to a new holder, which then owns the handler alone.
TEST(Subscription, LetsGoWhateverGoesFirstAndMovesWithItsHolder) {
    int calls = 0;
    {
        Event<> e;
        {
            Subscription s = e.Subscribe([&] { ++calls; });
            e.Raise();
        } // the subscription first
        EXPECT_FALSE(e.HasSubscribers());
        e.Raise();
    }
    EXPECT_EQ(calls, 1);

    Subscription outliving;
    {
        Event<> e;
        outliving = e.Subscribe([&] { ++calls; });
        EXPECT_TRUE(outliving.Active());
    } // the event first
    EXPECT_FALSE(outliving.Active());
    outliving.Reset(); // nothing left to let go of
    outliving = Subscription();

    Event<> e;
    std::optional<Subscription> first(e.Subscribe([&] { ++calls; }));
    Subscription moved = std::move(*first);
    EXPECT_FALSE(first->Active()) << "a moved-from subscription holds nothing";
    first.reset(); // and letting it go removes nothing
    e.Raise();
    EXPECT_EQ(calls, 2);
    Subscription other = e.Subscribe([&] { calls += 10; });
    moved = std::move(other); // the handler it held goes, the moved one stays
    e.Raise();
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

// A handler may destroy the very event it runs on (its owner goes): the raise
// finishes its loop on the list it holds, and later subscriptions let go of
// nothing.
TEST(Subscription, EventDestroyedDuringItsOwnRaise) {
    auto e = std::make_unique<Event<>>();
    std::vector<char> log;
    Subscription a = e->Subscribe([&] {
        log.push_back('a');
        e.reset();
    });
    Subscription b = e->Subscribe([&] { log.push_back('b'); });
    e->Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'b'}));
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
}

} // namespace
} // namespace octo
