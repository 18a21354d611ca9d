#include <gtest/gtest.h>

#include "game/progress/DeliveryLog.h"

namespace octo {
namespace {

TEST(DeliveryLog, CountsByDayAndRoundTripsAsText) {
    DeliveryLog log;
    log.Add(0, 2);
    log.Add(3, 1);
    log.Add(3, 4);
    log.Add(-1, 5); // no such day
    log.Add(1, 0);
    EXPECT_EQ(log.PerDay(), (std::vector<int32_t>{2, 0, 0, 5}));
    EXPECT_EQ(log.Total(), 7);
    EXPECT_EQ(log.ToText(), "2,0,0,5");
    std::optional<DeliveryLog> back = DeliveryLog::FromText(log.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PerDay(), log.PerDay());
    EXPECT_TRUE(DeliveryLog::FromText("")->PerDay().empty());
}

TEST(DeliveryLog, DamagedTextIsRefused) {
    for (const char* text : {"1,,2", "1,", ",1", "-1", "1;2", "a", "1,2x", "99999999999"})
        EXPECT_FALSE(DeliveryLog::FromText(text)) << text;
}

TEST(DeliveryLog, AResumedGameKeepsOnlyALogThatMatchesIt) {
    struct Case {
        std::optional<std::string> stored;
        int32_t score, day;
        std::vector<int32_t> expected;
    } cases[] = {
        {"1,2,3", 6, 2, {1, 2, 3}},                   // its own log
        {"1,2,3", 6, 5, {1, 2, 3}},                   // quiet days since
        {"1,2,3", 9, 2, {1, 2, 3}},                   // passengers also score on the stops before theirs
        {"1,2,3", 5, 2, {}},                          // more deliveries than points: another game's
        {"1,2,3", 6, 1, {}},                          // a day after the clock's: not this game
        {"2147483647,2147483647", 2147483647, 1, {}}, // a sum past any score
        {"oops", 4, 0, {}},                           // damaged
        {std::nullopt, 0, 0, {}},                     // a new game
        {std::nullopt, 3, 1, {}},                     // a game saved before the log existed
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeliveryLog::Resume(c.stored, c.score, c.day).PerDay(), c.expected)
            << c.stored.value_or("<none>") << " score " << c.score << " day " << c.day;
}

} // namespace
} // namespace octo
