#include <gtest/gtest.h>

#include <memory>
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

TEST(Event, HandlersRunInOrderAndUnsubscribeRemoves) {
    Event<int> e;
    std::vector<int> log;
    auto a = e.Subscribe([&](int v) { log.push_back(v); });
    e.Subscribe([&](int v) { log.push_back(v * 10); });
    e.Raise(1);
    e.Unsubscribe(a);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 20}));
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> e;
    std::vector<char> log;
    SubscriptionId self = 0, later = 0;
    self = e.Subscribe([&] {
        log.push_back('a');
        e.Unsubscribe(self);                      // removes itself while running
        e.Subscribe([&] { log.push_back('n'); }); // not called by this raise
        e.Unsubscribe(later);                     // skipped at once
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
    SubscriptionId first = e.Subscribe([&](int v) {
        log.push_back(v);
        if (v == 1) e.Raise(2); // re-entrant raise sees the same handlers
    });
    e.Subscribe([&](int v) {
        log.push_back(v * 10);
        if (v == 1) e.Clear();
    });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 20, 10}));
    EXPECT_FALSE(e.HasSubscribers());
    e.Unsubscribe(first);           // already gone
    e.Unsubscribe(kNoSubscription); // never valid
    e.Unsubscribe(12345);           // never issued
    e.Raise(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST(Event, HandlerSurvivesUnsubscribingItselfAndCapturesStayValid) {
    // A handler holding state in its capture must not be destroyed while it runs.
    Event<const std::string&> e;
    std::vector<std::string> log;
    SubscriptionId id = 0;
    auto payload = std::make_shared<std::string>("kept");
    id = e.Subscribe([&, payload](const std::string& v) {
        e.Unsubscribe(id);
        for (int i = 0; i < 64; ++i)
            e.Subscribe([](const std::string&) {}); // grow the list meanwhile
        log.push_back(v + *payload);
    });
    payload.reset();
    e.Raise("still ");
    EXPECT_EQ(log, std::vector<std::string>{"still kept"});
    EXPECT_EQ(e.SubscriberCount(), 64u);
}

} // namespace
} // namespace octo
