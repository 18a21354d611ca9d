/*
 * Checks that an event calls its handlers in subscription order and copes with handlers being
 * added or removed, even from inside a running raise.
 */
#include <gtest/gtest.h>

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
    // Raising 1 logs 1 and 1 * 10 = 10; with the first handler gone, raising 2 logs just 2 * 10 =
    // 20.
    EXPECT_EQ(log, (std::vector<int>{1, 10, 20}));
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> e;
    std::vector<char> log;
    // Declared ahead of the handler, which captures them by reference and so sees ids assigned
    // after its creation.
    SubscriptionId self = 0, later = 0;
    self = e.Subscribe([&] {
        log.push_back('a');
        e.Unsubscribe(self);                           // removes itself while running
        e.Subscribe([&] { log.push_back('n'); });      // not called by this raise
        e.Unsubscribe(later);                          // skipped at once
    });
    later = e.Subscribe([&] { log.push_back('l'); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a'}));
    e.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'n'}));
}

} // namespace
} // namespace octo
