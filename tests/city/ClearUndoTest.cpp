// Taking a line's clear back in a real city: the line comes back with its
// trains (running on, or put back from the stock), the stock's counts stay
// right, the offer lasts a few seconds of game time, a network changed since
// refuses without change, and saves made while it lasts hold the game as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "city/CityRun.h"
#include "city/ClearedLine.h"
#include "city/NetworkCheck.h"
#include "game/progress/ProgressRecord.h"
#include "lines/Line.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;
constexpr float kFrame = CityRun::kFrame;

std::function<void(LevelProperties&)> Quiet(int stations, int trains) {
    return [=](LevelProperties& p) {
        p.StartStations = stations;
        p.StartLocomotives = trains;
        p.StationsInterval = 1000;
        p.PassengersInterval = 1000;
    };
}

Line& LineOf(CityRun& run, size_t type) {
    return *run.controller->Lines().at(type);
}

int32_t Spare(const CityRun& run) {
    return run.controller->LocomotivesMax() - run.controller->LocomotivesCount();
}

std::string Faults(const CityRun& run) {
    std::string out;
    for (const std::string& f : FindNetworkFaults(*run.controller))
        out += f + "\n";
    return out;
}

// The game as it would be saved, each station's books in one order: a line
// put back lists its entries after those of lines made since.
GameState Normalized(GameState s) {
    for (StationState& st : s.stations) {
        std::sort(st.lines.begin(), st.lines.end());
        std::sort(st.connections.begin(), st.connections.end(), [](const auto& a, const auto& b) {
            return std::tie(a.LineType, a.StationId, a.Direction) <
                   std::tie(b.LineType, b.StationId, b.Direction);
        });
        std::sort(st.routeConnections.begin(), st.routeConnections.end(), [](const auto& a, const auto& b) {
            return std::tie(a.LineType, a.StationId, a.Route, a.Index, a.LineEnding, a.Temp) <
                   std::tie(b.LineType, b.StationId, b.Route, b.Index, b.LineEnding, b.Temp);
        });
    }
    return s;
}

void RunUntil(CityRun& run, const std::function<bool()>& done, int frames = 400) {
    for (int i = 0; i < frames && !done(); ++i)
        run.engine.Step(kFrame);
}

TEST(ClearUndo, TakenBackAtOnceTheGameIsAsIfTheClearNeverHappened) {
    struct Case {
        const char* what;
        std::vector<std::vector<size_t>> lines; // the first is cleared
    };
    const Case cases[] = {
        {"a line with its train", {{0, 1, 2}}},
        {"a loop", {{0, 1, 2, 0}}},
        {"a line sharing a station with another", {{0, 1, 2}, {3, 1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CityRun run(Quiet(5, 3));
        run.Start();
        for (const auto& stations : c.lines)
            run.DrawLine(stations);
        run.Run(1);
        Line& line = LineOf(run, 0);
        ASSERT_EQ(line.Locomotives().size(), 1u);
        const GameState before = Normalized(run.controller->GetGameState());

        run.controller->OnLineCleared(line);
        ASSERT_TRUE(line.Stations().empty());
        ASSERT_EQ(run.controller->UndoableLine(), &line);
        const UndoResult result = run.controller->UndoClear();
        EXPECT_TRUE(result.restored);
        EXPECT_EQ(result.note, "");
        EXPECT_EQ(Normalized(run.controller->GetGameState()), before);
        EXPECT_EQ(run.controller->UndoableLine(), nullptr);
        EXPECT_EQ(Faults(run), "");
    }
}

// Taken back while its train still ends its leg: the train runs on along the
// line with its passengers instead of being taken off, with them, at the next
// station.
TEST(ClearUndo, ATrainStillOnItsLegRunsOnWithItsPassengers) {
    CityRun run(Quiet(5, 2));
    run.Start();
    run.DrawLine({0, 1, 2});
    Line& line = LineOf(run, 0);
    Locomotive* train = line.Locomotives().at(0);
    RunUntil(run, [&] { return train->IsTravelling(); });
    train->AddPassenger(0);
    train->AddPassenger(1);
    int delivered = 0;
    const Subscription counting = run.controller->PassengerDelivered.Subscribe([&delivered] { ++delivered; });
    const std::vector<Station*> stations = line.Stations();

    run.controller->OnLineCleared(line);
    run.Run(0.25f);
    ASSERT_EQ(line.Locomotives().size(), 1u) << "still ending its leg";
    EXPECT_TRUE(run.controller->UndoClear().restored);
    EXPECT_EQ(line.Stations(), stations);
    const int32_t spare = Spare(run);

    // Well past its arrival and a few legs further.
    run.Run(20);
    ASSERT_EQ(line.Locomotives().size(), 1u);
    EXPECT_EQ(line.Locomotives()[0], train);
    // Every passenger is aboard, delivered or waiting to change: none was lost.
    EXPECT_EQ(train->Handler().Passengers.size() + static_cast<size_t>(delivered) + run.WaitingPassengers(),
              2u);
    EXPECT_EQ(Spare(run), spare);
    EXPECT_TRUE(line.TempSections().empty());
    EXPECT_EQ(Faults(run), "");
}

// Taken back after its train left: the train comes back, empty, where it
// stopped, with its carriage, when the stock still has them; otherwise the
// line comes back without it and the note says so. A train the player moved
// to another line meanwhile stays there. Nothing is counted twice.
TEST(ClearUndo, ATrainThatLeftComesBackFromTheStockWhenItIsStillThere) {
    enum class Meanwhile { Left, LeftAndPlaceGiven, MovedToAnotherLine };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
        size_t trainsBack;
        const char* note;
    };
    const Case cases[] = {
        {"its place still in stock", Meanwhile::Left, 1, ""},
        {"its place given to another line", Meanwhile::LeftAndPlaceGiven, 0, "a train is in use elsewhere"},
        {"moved to another line before it left", Meanwhile::MovedToAnotherLine, 0,
         "a train runs on another line now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CityRun run(Quiet(5, 2));
        run.Start();
        run.DrawLine({0, 1, 2});
        run.DrawLine({3, 4});
        Line& line = LineOf(run, 0);
        Line& other = LineOf(run, 1);
        ASSERT_EQ(Spare(run), 0);
        Locomotive* train = line.Locomotives().at(0);
        run.controller->SetCarriages(1);
        ASSERT_TRUE(run.controller->OnCarriageDrop(*train));
        RunUntil(run, [&] { return train->IsTravelling(); });
        const int32_t stop = train->NextStation()->StationId();

        run.controller->OnLineCleared(line);
        if (c.meanwhile == Meanwhile::MovedToAnotherLine) {
            run.controller->OnLocomotiveDrop(*train, other.Stations()[0], &other);
            ASSERT_EQ(other.Locomotives().size(), 2u);
        } else {
            RunUntil(run, [&] { return line.Locomotives().empty(); });
            ASSERT_TRUE(line.Locomotives().empty()) << "it left";
            ASSERT_EQ(Spare(run), 1);
            ASSERT_EQ(run.controller->Carriages(), 1);
        }
        if (c.meanwhile == Meanwhile::LeftAndPlaceGiven) {
            ASSERT_NE(run.controller->OnLocomotiveDrop(other.Stations()[0], &other), nullptr);
        }

        const UndoResult result = run.controller->UndoClear();
        EXPECT_TRUE(result.restored);
        EXPECT_EQ(result.note, c.note);
        EXPECT_EQ(line.Stations().size(), 3u);
        ASSERT_EQ(line.Locomotives().size(), c.trainsBack);
        EXPECT_EQ(Spare(run), 0);
        EXPECT_EQ(run.controller->LocomotivesCount(), 2);
        EXPECT_EQ(other.Locomotives().size(), 2u - c.trainsBack);
        // One carriage in all: on the train back, on the moved one, or in stock.
        int32_t carriages = run.controller->Carriages();
        for (const Locomotive* t : run.controller->Locomotives())
            carriages += t->Carriages();
        EXPECT_EQ(carriages, 1);
        if (c.trainsBack == 1) {
            const Locomotive& back = *line.Locomotives()[0];
            EXPECT_EQ(back.CurrentStation()->StationId(), stop);
            EXPECT_EQ(back.Carriages(), 1);
        }
        run.Run(10);
        EXPECT_EQ(Faults(run), "");
    }
}

TEST(ClearUndo, TheOfferLastsItsSecondsOfGameTimeAndWaitsWhilePaused) {
    struct Case {
        const char* what;
        float scale;
        float offeredFor; // seconds of the test's clock
    };
    const Case cases[] = {
        {"normal speed", 1, GameController::undoSeconds},
        {"double speed", 2, GameController::undoSeconds / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CityRun run(Quiet(5, 2));
        run.Start();
        run.DrawLine({0, 1, 2});
        Line& line = LineOf(run, 0);
        run.controller->OnLineCleared(line);
        run.engine.GetTime().SetScale(0);
        run.Run(60);
        EXPECT_EQ(run.controller->UndoableLine(), &line) << "paused, it waits";
        EXPECT_EQ(run.controller->UndoSecondsLeft(), GameController::undoSeconds);

        run.engine.GetTime().SetScale(c.scale);
        run.Run(c.offeredFor - 2 * kFrame);
        EXPECT_EQ(run.controller->UndoableLine(), &line);
        run.Run(4 * kFrame);
        EXPECT_EQ(run.controller->UndoableLine(), nullptr);

        const GameState after = run.controller->GetGameState();
        const UndoResult late = run.controller->UndoClear();
        EXPECT_FALSE(late.restored);
        EXPECT_TRUE(line.Stations().empty());
        EXPECT_EQ(run.controller->GetGameState(), after);
    }
}

TEST(ClearUndo, RefusedWhenItsColourWasDrawnAgainAndNothingChanges) {
    CityRun run(Quiet(6, 3));
    run.Start();
    run.DrawLine({0, 1, 2});
    Line& line = LineOf(run, 0);
    run.controller->OnLineCleared(line);
    run.DrawLine({3, 4});
    ASSERT_EQ(line.Stations().size(), 2u) << "the free line of that colour took the new stations";
    run.Run(1);
    const GameState before = run.controller->GetGameState();

    const UndoResult result = run.controller->UndoClear();
    EXPECT_FALSE(result.restored);
    EXPECT_EQ(result.note, "its colour is in use by a line drawn since");
    EXPECT_EQ(run.controller->GetGameState(), before);
    EXPECT_EQ(run.controller->UndoableLine(), nullptr) << "the offer ends";
    EXPECT_EQ(Faults(run), "");
}

// The game saves at every change, the offer's seconds included: a save then
// holds the line cleared, and a game resumed from it offers nothing to take
// back, with every train and count as the save left them.
TEST(ClearUndo, ASaveWhileOfferedHoldsTheClearAndResumesWithoutTheOffer) {
    std::string text;
    GameState saved;
    {
        CityRun run(Quiet(5, 2));
        run.Start();
        run.DrawLine({0, 1, 2});
        run.Run(1);
        run.controller->OnLineCleared(LineOf(run, 0));
        run.Run(0.25f);
        ASSERT_NE(run.controller->UndoableLine(), nullptr);
        saved = run.controller->GetGameState();
        run.Quit();
        text = run.store.Progress().value_or("");
    }
    ProgressRecord record;
    ASSERT_TRUE(FromJson(text, record));
    ASSERT_TRUE(record._savedGame);
    EXPECT_EQ(*record._savedGame, saved) << "nothing of the offer is saved";
    EXPECT_TRUE(saved.lines[0].stations.empty());

    CityRun run({}, text);
    run.Start();
    EXPECT_EQ(run.controller->UndoableLine(), nullptr);
    EXPECT_FALSE(run.controller->UndoClear().restored);
    EXPECT_TRUE(LineOf(run, 0).Stations().empty());
    EXPECT_EQ(Spare(run) + run.controller->LocomotivesCount(), saved.locomotivesMax);
    run.Run(10);
    EXPECT_EQ(Spare(run), saved.locomotivesMax) << "the leaving train ended its leg after the resume";
    EXPECT_EQ(Faults(run), "");
}

} // namespace
} // namespace octo
