/*
 * Plays whole cities through CityRun: a case adjusts the level's properties, calls Start, steps
 * the clock with Run and then reads the controller, the zoom, the engine's time scale or the
 * store. Intervals of 1000 seconds keep the station and passenger loops from adding anything
 * during a case, so what changes comes from the case itself. Waits are often split into one frame
 * short of the moment and one frame more, which pins an event to its exact frame. Resuming takes
 * two cities in turn: the first quits, which saves, and its stored text is handed to the
 * constructor of the second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/CityRun.h"
#include "game/progress/ProgressRecord.h"
#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "stations/Timer.h"
#include "ui/GameOverPanel.h"

namespace octo {
namespace {

using testing::CityRun;
constexpr float kFrame = CityRun::kFrame;

// Collects the kinds into a set, so stations of the same kind count once and the size is the
// number of different kinds in the city.
std::set<int32_t> KindsOf(const GameController& c) {
    std::set<int32_t> kinds;
    for (const Station* s : c.Stations())
        kinds.insert(s->StationType());
    return kinds;
}

// --- start-up and the loops ------------------------------------------------------------

TEST(GameControllerTest, NewGameAnnouncesSpareTrainsBeforeStationsAndAtTheEnd) {
    CityRun run([](LevelProperties& p) {
        p.StartStations = 3;
        p.StartLocomotives = 2;
    });
    std::vector<std::pair<int32_t, size_t>> announced; // spare trains, stations at that moment
    // Subscribed before Start because the announcements come during start-up. Noting the station
    // count with each one shows where it falls relative to the placing of the stations.
    Subscription id = run.controller->Events().Stock.LocomotivesCountChanged.Subscribe(
        [&](int32_t spare) { announced.emplace_back(spare, run.controller->Stations().size()); });
    run.Start();
    id.Reset();

    ASSERT_EQ(run.controller->Stations().size(), 3u);
    // First no spare train and no station, then the two spare trains while the map is still empty,
    // then the same two again once all three stations stand.
    const std::vector<std::pair<int32_t, size_t>> expected{{0, 0}, {2, 0}, {2, 3}};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(run.engine.GetTime().Scale(), 1.0f);
    EXPECT_EQ(run.controller->Lines().size(), 3u) << "Madrid starts with three lines";
}

// Passengers come at PassengersInterval / clamp(stations - 2, 1, 20), from the
// first tick on; the first one comes one whole interval after start-up.
TEST(GameControllerTest, PassengerIntervalShrinksWithTheStationCount) {
    struct Case {
        int stations;
        size_t afterFourSeconds;
    };
    // With an interval of 2 the first passenger comes at 2 seconds whatever the count, and the
    // divisor sets the pace after it. Three stations divide by 1, so passengers come at 2 and 4,
    // two in all. Four divide by 2, giving 2, 3 and 4. Six divide by 4, giving 2, 2.5, 3, 3.5 and
    // 4, five in all.
    for (Case c : {Case{3, 2}, Case{4, 3}, Case{6, 5}}) {
        CityRun run([&](LevelProperties& p) {
            p.StartStations = c.stations;
            p.PassengersInterval = 2;
            // No station may join during the four seconds, since a larger count would change the
            // divisor halfway.
            p.StationsInterval = 1000;
        });
        run.Start();
        ASSERT_EQ(run.controller->Stations().size(), static_cast<size_t>(c.stations));
        // A city with one kind of station gets no passengers at all, so the counts below mean
        // something only when the seed drew at least two.
        ASSERT_GE(KindsOf(*run.controller).size(), 2u) << "the seed gave one kind only";
        run.Run(2 - kFrame);
        EXPECT_EQ(run.WaitingPassengers(), 0u) << c.stations << " stations";
        run.Run(kFrame);
        EXPECT_EQ(run.WaitingPassengers(), 1u) << c.stations << " stations";
        run.Run(2);
        EXPECT_EQ(run.WaitingPassengers(), c.afterFourSeconds) << c.stations << " stations";
    }
}

TEST(GameControllerTest, StationsOfOneKindGetNoPassengers) {
    CityRun run([](LevelProperties& p) {
        // Cutting the list to one entry leaves no other kind that a passenger could want to travel
        // to.
        p.StationsProperties.Stations.resize(1);
        p.StartStations = 4;
        p.PassengersInterval = 0.5f;
        p.StationsInterval = 2;
    });
    run.Start();
    run.Run(20);
    // Shows that the loops did run: stations kept arriving every 2 seconds or so, while some forty
    // passenger intervals passed without a passenger.
    EXPECT_GT(run.controller->Stations().size(), 4u);
    EXPECT_EQ(run.WaitingPassengers(), 0u);
}

TEST(GameControllerTest, TenthStationWidensTheViewBeforeTheEleventhIsPlaced) {
    CityRun run([](LevelProperties& p) {
        p.StartStations = 9;
        p.StationsInterval = 1000;
        p.PassengersInterval = 1000;
    });
    run.Start();
    run.SpawnStationsUpTo(9);
    ASSERT_EQ(run.controller->Stations().size(), 9u);
    const float view = run.zoom->ViewSize();
    // The view must start below the ceiling, otherwise the widening expected further down would
    // have no room.
    ASSERT_LT(view, run.zoom->maxScale);

    run.SpawnStationsUpTo(10);
    // Waits a second longer than a zoom takes, so the size read next is a settled one and not a
    // value from the middle of the animation.
    run.Run(run.zoom->zoomDuration + 1);
    EXPECT_EQ(run.zoom->ViewSize(), view) << "reaching 10 stations does not zoom by itself";

    run.controller->SpawnStation();
    run.Run(run.zoom->zoomDuration + 1);
    EXPECT_FLOAT_EQ(run.zoom->ViewSize(), view + 1) << "the spawn at 10 stations widens the view";

    // Puts the view at its limit before the city grows further, so neither the spawns up to 20 nor
    // the one after them may push it past maxScale.
    run.zoom->SetViewSize(run.zoom->maxScale);
    run.SpawnStationsUpTo(20);
    ASSERT_EQ(run.controller->Stations().size(), 20u);
    run.controller->SpawnStation();
    run.Run(run.zoom->zoomDuration + 1);
    EXPECT_EQ(run.zoom->ViewSize(), run.zoom->maxScale) << "no zoom at the ceiling";
}

TEST(GameControllerTest, AStartOfOneSingleKindIsAvoidedWhenTheDrawAllowsIt) {
    // Nearly every draw gives the first kind; the last start station must not.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Passing nullopt for the stored text makes this a new game, and the seed varies the draw.
        // Twelve seeds are tried because a single one might give two kinds by luck.
        CityRun run(
            [](LevelProperties& p) {
                p.StartStations = 3;
                auto& kinds = p.StationsProperties.Stations;
                // Weights of 1000 against 0.001 make another kind about a one in a million draw,
                // yet still a possible one. Plain drawing would therefore fail this test on
                // practically every seed.
                for (size_t k = 0; k < kinds.size(); ++k)
                    kinds[k].Probability = k == 0 ? 1000.0f : 0.001f;
            },
            std::nullopt, seed);
        run.Start();
        std::set<int> kinds;
        for (const Station* s : run.controller->Stations())
            kinds.insert(s->StationType());
        EXPECT_GE(kinds.size(), 2u) << "seed " << seed;
    }
    // A level that only ever draws one kind keeps it.
    CityRun single([](LevelProperties& p) {
        p.StartStations = 3;
        auto& kinds = p.StationsProperties.Stations;
        // A weight of zero, unlike the tiny one above, means the other kinds can't be drawn.
        // Start-up has to accept the single kind then, and must neither force another one nor keep
        // trying without end.
        for (size_t k = 0; k < kinds.size(); ++k)
            kinds[k].Probability = k == 0 ? 1.0f : 0.0f;
    });
    single.Start();
    for (const Station* s : single.controller->Stations())
        EXPECT_EQ(s->StationType(), 0);
}

// --- losing ------------------------------------------------------------------------------

TEST(GameControllerTest, GameOverPausesShowsThePanelAndLeavesNoSavedGame) {
    CityRun run([](LevelProperties& p) {
        p.StartStations = 3;
        p.FullStationDuration = 2;
        p.PassengersInterval = 1000;
        p.StationsInterval = 1000;
    });
    run.Start();
    // This only asks for a save. The write happens at the end of the frame, which is why a frame
    // is run before the store is looked at.
    run.controller->UpdateProgress();
    run.Run(kFrame);
    ASSERT_TRUE(run.store.Progress().has_value()) << "a game in progress is stored";
    EXPECT_FALSE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->GetObject().ActiveSelf());

    Station& full = *run.controller->Stations().front();
    // The kind is the next one round, so it differs from the station's own: kind 0 gets passengers
    // for 1, and kind 2 gets passengers for 0. Five of them fill the station and start its
    // countdown.
    for (int i = 0; i < 5; ++i)
        run.controller->SpawnPassenger(&full, (full.StationType() + 1) % 3);
    // Stops one frame before the two seconds of FullStationDuration are over, when the game must
    // still be running.
    run.Run(2 - kFrame);
    EXPECT_FALSE(run.controller->IsGameOver());
    // A save asked for in the frame the game is lost must not bring the game back.
    run.controller->UpdateProgress();
    run.Run(kFrame);
    EXPECT_TRUE(run.controller->IsGameOver());
    EXPECT_EQ(run.engine.GetTime().Scale(), 0.0f);
    EXPECT_TRUE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->GetObject().ActiveSelf());
    // The save requested just before the losing frame was still pending when the game ended. Had
    // it been written after the stored game was deleted, the key would exist again here.
    EXPECT_FALSE(run.store.HasKey(UserProgress::SaveName));
    // The failed station is ringed alone first; the card follows on real time.
    EXPECT_NE(full.GetObject().FindChild("failed-ring"), nullptr);
    EXPECT_FALSE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->CardShown());
    EXPECT_FALSE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->Card->ActiveSelf());

    // The time scale is 0 by now, so a card timed by game time would never appear during this
    // wait.
    run.Run(1.5f);
    EXPECT_TRUE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->CardShown());
    EXPECT_TRUE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->Card->ActiveSelf());
    // Quitting normally saves the running game, so that path has to notice the loss as well.
    run.Quit();
    EXPECT_FALSE(run.store.HasKey(UserProgress::SaveName)) << "quitting after a loss stores nothing";
}

TEST(GameControllerTest, CityStartedAfterALossBeginsANewGame) {
    std::string stored;
    {
        CityRun lost([](LevelProperties& p) { p.FullStationDuration = 1; });
        lost.Start();
        Station& full = *lost.controller->Stations().front();
        for (int i = 0; i < 5; ++i)
            full.AddPassenger((full.StationType() + 1) % 3);
        // One second of countdown and one to spare, so the loss has certainly happened before the
        // city quits.
        lost.Run(2);
        ASSERT_TRUE(lost.controller->IsGameOver());
        lost.Quit();
        stored = lost.store.Progress().value_or("");
    }
    EXPECT_EQ(stored, "");
    CityRun again;
    again.Start();
    EXPECT_EQ(again.Progress().Score(), 0);
    EXPECT_EQ(again.WaitingPassengers(), 0u);
    EXPECT_EQ(again.engine.GetTime().Scale(), 1.0f);
}

// --- saving and resuming ----------------------------------------------------------------

// A station that ends up under a drawn link of a line it is not on (here a
// resumed game where it stands on the middle of a link) shows a clearance
// that cuts the line around it; once a line calls at it, the clearance goes.
TEST(GameControllerTest, AStationUnderALineItIsNotOnShowsThatItIsNot) {
    std::string text;
    Vec2 onLink;
    {
        CityRun run([](LevelProperties& p) {
            p.StartStations = 4;
            p.StationsInterval = 1000;
            p.PassengersInterval = 1000;
        });
        run.Start();
        run.DrawLine({0, 1});
        const Line& line = *run.controller->Lines().at(0);
        ASSERT_EQ(line.Stations().size(), 2u);
        // The points of the link as the line draws it. Their first stretch is used, because the
        // straight line between the two stations need not lie on the drawn link when that link
        // bends.
        const auto way = LinePositionsGenerator::GetPositions(*line.Stations()[0], *line.Stations()[1], line,
                                                              ConnectionType::Normal);
        onLink = Lerp(way[0].XY(), way[1].XY(), 0.5f);
        run.Quit();
        text = run.store.Progress().value_or("");
    }
    ProgressRecord record;
    ASSERT_TRUE(FromJson(text, record));
    ASSERT_TRUE(record._savedGame);
    ASSERT_EQ(record._savedGame->stations.size(), 4u);
    // Station 2 is not on the line {0, 1}, and the edit puts it halfway along that stretch.
    // Changing the saved text is how the case gets a station to a spot under a link that already
    // exists.
    record._savedGame->stations[2].stationPosition = {onLink.x, onLink.y, 0};
    CityRun run({}, ToJson(record));
    run.Start();
    const auto& stations = run.controller->Stations();
    const Station& under = *stations[2];
    EXPECT_TRUE(under.IsUnderLine());
    ASSERT_NE(under.Clearance, nullptr);
    EXPECT_TRUE(under.Clearance->GetObject().ActiveSelf());
    EXPECT_FALSE(stations[0]->IsUnderLine()) << "on the line";

    // Drawing from 3 to 2 makes the station a stop of another line. The first link still runs
    // beneath it, so being served by a line is enough to take the clearance away.
    run.DrawLine({3, 2});
    ASSERT_EQ(under.Lines().size(), 1u) << "a line built to it";
    EXPECT_FALSE(under.IsUnderLine()) << "a line calls at it now";
    EXPECT_FALSE(under.Clearance->GetObject().ActiveSelf());
}

// A resumed game comes back as it was left: its stations show no flash of a
// line just joined.
TEST(GameControllerTest, ResumedStationsDoNotFlashAsIfJustJoined) {
    auto quiet = [](LevelProperties& p) {
        p.StartStations = 4;
        p.StationsInterval = 1000;
        p.PassengersInterval = 1000;
    };
    std::string stored;
    {
        CityRun first(quiet);
        first.Start();
        first.DrawLine({0, 1, 2});
        first.Run(2);
        first.Quit();
        stored = first.store.Progress().value_or("");
    }
    CityRun second(quiet, stored);
    second.Start();
    const auto& stations = second.controller->Stations();
    ASSERT_EQ(stations.size(), 4u);
    // Stations 0 to 2 are the ones on the saved line. They are checked right after Start, with no
    // Run in between, so a flash set off by resuming would not have had time to fade.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(stations[i]->Lines().size(), 1u);
        ASSERT_NE(stations[i]->Highlight, nullptr);
        EXPECT_EQ(stations[i]->Highlight->Color().a, 0.0f) << "station " << i;
        EXPECT_EQ(stations[i]->GetObject().LocalScale(), Vec3::One()) << "station " << i;
    }
}

TEST(GameControllerTest, ResumeRestoresStationsCameraAndCounters) {
    std::string stored;
    GameState before;
    {
        CityRun first([](LevelProperties& p) {
            p.StartStations = 4;
            p.StationsInterval = 1000;
            p.PassengersInterval = 1000;
        });
        first.Start();
        ASSERT_EQ(first.controller->Stations().size(), 4u);
        const auto& stations = first.controller->Stations();
        // a and b are the two kinds station 0 doesn't have: for kind 1 they are 2 and 0. Mixing
        // them below makes the order of the passengers part of what the save has to keep.
        const int32_t a = (stations[0]->StationType() + 1) % 3;
        const int32_t b = (stations[0]->StationType() + 2) % 3;
        for (int32_t wanted : {a, b, a, a, b, a})
            stations[0]->AddPassenger(wanted);
        // Gives this station a different capacity from the others, so the comparison would notice
        // capacities being reset to the default.
        stations[1]->UpgradeStation();
        for (int i = 0; i < 3; ++i)
            stations[1]->AddPassenger((stations[1]->StationType() + 2) % 3);
        first.controller->SetStationsUpgrade(2);
        first.controller->SetLocomotivesMax(5);
        first.zoom->SetViewSize(7.5f);
        first.Run(3);
        ASSERT_GT(stations[0]->Timer->TimerAmount(), 0.0f);
        // Taken right before quitting with no frame in between, so the save made by the quit
        // describes the same moment, the timer's fill included.
        before = first.controller->GetGameState();
        first.Quit(); // the quit hook saves
        stored = first.store.Progress().value_or("");
    }
    ASSERT_NE(stored, "");

    // A whole number of frames, so that the check below falls on a frame edge whatever the city's balance.
    CityRun second(
        [](LevelProperties& p) {
            p.StationsInterval = 1000;
            p.PassengersInterval = 4;
        },
        stored);
    second.Start();
    // Read before any frame is run, because the full station's timer moves on with time and its
    // fill would no longer equal the saved one.
    const GameState after = second.controller->GetGameState();
    EXPECT_EQ(after.stations, before.stations) << "ids, kinds, positions, passengers, fills, capacities";
    EXPECT_EQ(after.cameraSize, 7.5f);
    EXPECT_EQ(after.locomotivesMax, 5);
    EXPECT_EQ(after.stationsUpgrade, 2);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_TRUE(second.controller->Stations()[0]->Timer->IsHeld()) << "the full station counts down again";

    // The loops start afresh: the first passenger one whole interval after start-up.
    const size_t waiting = second.WaitingPassengers();
    second.Run(second.level->PassengersInterval - kFrame);
    EXPECT_EQ(second.WaitingPassengers(), waiting);
    second.Run(kFrame);
    EXPECT_EQ(second.WaitingPassengers(), waiting + 1);
}

TEST(GameControllerTest, SavedGameTheCityCannotPlayIsQuarantinedAndANewGameStarts) {
    struct Case {
        const char* name;
        int32_t stationType;
        std::vector<int32_t> passengers;
        const char* named; // what the message must name
    };
    // Both saves are well-formed and parse; it is the city that can't hold them. In the second the
    // station's kind 0 and the passenger for kind 1 are fine, and the 7 alone makes it unplayable.
    for (const Case& c : {Case{"unknown station kind", 99, {}, "stationType"},
                          Case{"passenger wanting an unknown kind", 0, {1, 7}, "passengers"}}) {
        ProgressRecord record;
        record._score = 12;
        record._isGameSaved = true;
        record._savedGame.emplace();
        record._savedGame->cameraSize = 6;
        StationState s;
        s.stationType = c.stationType;
        s.maxPassengers = 5;
        s.passengers = c.passengers;
        record._savedGame->stations.push_back(s);
        const std::string text = ToJson(record);

        ::testing::internal::CaptureStderr();
        // Capturing starts before the city is built, so the message is caught whether it is
        // written during construction or during Start.
        CityRun run({}, text);
        run.Start();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.named), std::string::npos) << c.name << ": " << log;
        // The rejected text is kept unchanged under a key of its own, so the new game's saves
        // don't overwrite it.
        EXPECT_EQ(run.store.GetString(UserProgress::CorruptSaveName).value_or(""), text) << c.name;
        EXPECT_EQ(run.controller->Stations().size(), 3u) << c.name << ": a new game of Madrid";
        // The record's score of 12 must not leak into the new game.
        EXPECT_EQ(run.Progress().Score(), 0) << c.name;
        EXPECT_FALSE(run.controller->IsGameOver());
        run.Run(10);
        run.Quit();
        ProgressRecord saved;
        ASSERT_TRUE(FromJson(run.store.Progress().value_or(""), saved)) << c.name;
        ASSERT_TRUE(saved._savedGame.has_value()) << c.name << ": the new game is saved on quit";
        EXPECT_EQ(saved._savedGame->stations.size(), 3u) << c.name;
    }
}

TEST(GameControllerTest, QuitBeforeTheFirstFrameKeepsTheStoredGame) {
    std::string stored;
    {
        CityRun first;
        first.Start();
        first.Run(1);
        first.Quit();
        stored = first.store.Progress().value_or("");
    }
    ASSERT_NE(stored, "");
    {
        CityRun closedAtOnce({}, stored);
        // Start was never called, so the city has no game of its own to save. The quit must
        // neither write an empty one over the stored text nor delete it.
        closedAtOnce.Quit(); // the window closed before the city's first frame
        EXPECT_EQ(closedAtOnce.store.Progress().value_or("<deleted>"), stored);
    }
}

TEST(GameControllerTest, ManySavesInOneFrameWriteOnce) {
    CityRun run;
    run.Start();
    // Lets the saves asked for during start-up be written first, so that the count taken next
    // doesn't include a pending one.
    run.Run(kFrame);
    const int writes = run.store.progressWrites;
    for (int i = 0; i < 50; ++i)
        run.controller->UpdateProgress();
    // A changed score asks for a save too, and it has to join the fifty requests above in one
    // write.
    run.Progress().SetScore(3);
    EXPECT_EQ(run.store.progressWrites, writes) << "nothing is written before the end of the frame";
    run.Run(kFrame);
    EXPECT_EQ(run.store.progressWrites, writes + 1);
    run.Run(1);
    EXPECT_EQ(run.store.progressWrites, writes + 1) << "frames without a change write nothing";
    const GameState* saved = run.Progress().SavedGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->stations.size(), run.controller->Stations().size());
}

} // namespace
} // namespace octo
