// The game-over card sums the game up: weeks survived, passengers delivered
// and one bar a day, resumed games included.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "game/progress/DeliveryLog.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Text.h"
#include "ui/GameSummary.h"

namespace octo {
namespace {

using testing::CityRun;

// n passengers get off at their kind, each scoring its point.
void Deliver(CityRun& run, int n) {
    // The score rises by n in one step, but the event is raised once for each passenger.
    UserProgress& progress = run.Progress();
    progress.SetScore(progress.Score() + n);
    for (int i = 0; i < n; ++i)
        run.controller->PassengerDelivered.Raise();
}

TEST(GameSummary, CountsDeliveriesByDayAndSumsUpTheLostGame) {
    // Both intervals far exceed the 26 seconds or so that this test simulates.
    CityRun run([](LevelProperties& p) {
        p.StartStations = 3;
        p.FullStationDuration = 3;
        p.PassengersInterval = 1000;
        p.StationsInterval = 1000;
    });
    run.Start();
    GameSummary& summary = *run.engine.ActiveScene()->FindComponent<GameSummary>();
    run.Run(1);
    Deliver(run, 2); // day 0
    // A stretch of 10 crosses into the next day, so deliveries fall at about 1, 11 and 21.
    run.Run(10);
    Deliver(run, 1); // day 1
    run.Run(10);
    Deliver(run, 3); // day 2
    run.Run(1);
    EXPECT_EQ(summary.Log().PerDay(), (std::vector<int32_t>{2, 1, 3}));
    // The log in memory already holds the open third day, while the store has just the two
    // finished ones.
    EXPECT_EQ(run.store.GetString(DeliveryLog::StoreKey), "2,1") << "kept at every day's end";

    Station& full = *run.controller->Stations().front();
    for (int i = 0; i < 5; ++i)
        run.controller->SpawnPassenger(&full, (full.StationType() + 1) % 3);
    // This outlasts the full-station duration of 3, so the game is lost on the third day. That
    // makes 0 whole weeks and 2 + 1 + 3 = 6 passengers.
    run.Run(4);
    ASSERT_TRUE(run.controller->IsGameOver());
    EXPECT_TRUE(summary.Shown());
    EXPECT_EQ(summary.Details->GetText(), "0 weeks survived, 6 passengers delivered");
    EXPECT_EQ(summary.Plot->ChildCount(), 3u) << "one bar a day";
    EXPECT_FALSE(run.store.HasKey(DeliveryLog::StoreKey)) << "the lost game's log goes with it";
}

// The first game leaves 4 deliveries on its first day and 1 on its second. The resumed game is
// still in that second day, so its 2 deliveries join the 1 and the log reads 4, 3 rather than 4,
// 1, 2.
TEST(GameSummary, AResumedGameCarriesItsDaysOn) {
    std::string saved, log;
    {
        CityRun first;
        first.Start();
        first.Run(1);
        Deliver(first, 4);
        first.Run(11);
        Deliver(first, 1);
        first.Run(1);
        // Quitting stores the unfinished day too, which is why the log below ends in 1.
        first.Quit();
        saved = first.store.Progress().value_or("");
        log = first.store.GetString(DeliveryLog::StoreKey).value_or("");
    }
    EXPECT_EQ(log, "4,1");
    CityRun again({}, saved);
    // The log has its own key beside the saved game, so it must be in the store before Start.
    again.store.SetString(DeliveryLog::StoreKey, log);
    again.Start();
    again.Run(1);
    Deliver(again, 2);
    again.Run(1);
    EXPECT_EQ(again.engine.ActiveScene()->FindComponent<GameSummary>()->Log().PerDay(),
              (std::vector<int32_t>{4, 3}));
}

} // namespace
} // namespace octo
