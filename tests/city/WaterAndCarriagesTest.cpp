#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityRun.h"
#include "game/progress/ProgressRecord.h"
#include "game/spawn/StationPlacement.h"
#include "lines/Line.h"
#include "lines/builder/GrabPoints.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;

// A river runs up the middle of the map; stations stand on both banks:
//   4 (-6, 2)   0 (-3, 2)  |river|  1 (3, 2)
//               2 (-3,-2)  |river|  3 (3,-2)   5 (6,-2)
void River(LevelProperties& p, int32_t crossings) {
    testing::Quiet(p);
    p.StartStations = 0;
    p.StartCrossings = crossings;
    p.Water = {{{-0.6f, -30}, {0.6f, -30}, {0.6f, 30}, {-0.6f, 30}}};
}

std::string RiverSide(int32_t savedCrossings) {
    const Vec3 positions[] = {{-3, 2, 0}, {3, 2, 0}, {-3, -2, 0}, {3, -2, 0}, {-6, 2, 0}, {6, -2, 0}};
    const int32_t kinds[] = {0, 1, 2, 0, 1, 2};
    GameState game;
    game.cameraSize = 6;
    game.locomotivesMax = 3;
    game.clock = {true, 0};
    game.crossings = savedCrossings;
    for (int32_t i = 0; i < 6; ++i) {
        StationState s;
        s.stationId = i;
        s.stationType = kinds[i];
        s.stationPosition = positions[i];
        s.maxPassengers = Station::maxPassengers;
        game.stations.push_back(s);
    }
    ProgressRecord record;
    record._isGameSaved = true;
    record._savedGame = game;
    return ToJson(record);
}

Line& LineOf(CityRun& run, int type) {
    return *run.controller->Lines().at(static_cast<size_t>(type));
}

TEST(CrossingsTest, LinksOverWaterTakeAndGiveBackCrossingsThroughEveryEdit) {
    std::string stored;
    {
        CityRun run([](LevelProperties& p) { River(p, 1); }, RiverSide(-1));
        run.Start();
        ASSERT_EQ(run.controller->Stations().size(), 6u);
        EXPECT_EQ(run.controller->CrossingsLeft(), 1)
            << "a save without the member starts from the level's stock";

        // Build over the river: the one crossing is taken.
        run.DrawLine({0, 1});
        Line& first = LineOf(run, 0);
        ASSERT_EQ(first.Stations().size(), 2u);
        EXPECT_EQ(run.controller->CrossingsLeft(), 0);

        // Extend along the bank: free.
        auto grab = MarkerGrabPoint(run.engine.Physics(), first, 1);
        ASSERT_TRUE(grab);
        run.Swipe({*grab, run.StationPoint(3)});
        ASSERT_EQ(first.Stations().size(), 3u);
        EXPECT_EQ(run.controller->CrossingsLeft(), 0);

        // A second line over the river with none left: refused, and the
        // preview is grey before the finger lifts.
        run.engine.Input().SetDragThreshold(0.1f);
        run.engine.Input().Feed({PointerSample::Phase::Down, run.StationPoint(2)});
        run.engine.Step(CityRun::kFrame);
        for (float x = -2.5f; x <= 1.01f; x += 0.5f) {
            run.engine.Input().Feed({PointerSample::Phase::Move, {x, -2}});
            run.engine.Step(CityRun::kFrame);
        }
        Line& second = LineOf(run, 1);
        ASSERT_NE(second.Renderer(), nullptr);
        EXPECT_TRUE(second.Renderer()->PreviewRefused()) << "the drag over the river shows the refusal";
        for (float x = 1.5f; x <= 3.01f; x += 0.5f) {
            run.engine.Input().Feed({PointerSample::Phase::Move, {x, -2}});
            run.engine.Step(CityRun::kFrame);
        }
        run.engine.Input().Feed({PointerSample::Phase::Up, run.StationPoint(3)});
        run.engine.Step(CityRun::kFrame);
        EXPECT_TRUE(second.Stations().empty()) << "no link over the river was made";
        EXPECT_EQ(run.controller->CrossingsLeft(), 0);

        // Re-route the crossing link through a station on the same bank: the
        // new link over the river takes the place of the old one.
        auto link = LinkGrabPoint(run.engine.Physics(), first, 0);
        ASSERT_TRUE(link);
        run.Swipe({*link, {-4.5f, 3.5f}, run.StationPoint(4)});
        ASSERT_EQ(first.Stations().size(), 4u);
        EXPECT_EQ(first.Stations()[1], run.controller->Stations()[4]);
        EXPECT_EQ(run.controller->CrossingsLeft(), 0);

        // The week's reward adds two: now the second line may cross.
        run.controller->OnCrossingUpgrade();
        EXPECT_EQ(run.controller->CrossingsLeft(), 2);
        run.DrawLine({2, 3});
        EXPECT_EQ(second.Stations().size(), 2u);
        EXPECT_EQ(run.controller->CrossingsLeft(), 1);
        run.Quit();
        stored = run.store.Progress().value_or("");
    }
    ProgressRecord saved;
    ASSERT_TRUE(FromJson(stored, saved));
    ASSERT_TRUE(saved._savedGame);
    EXPECT_EQ(saved._savedGame->crossings, 1);

    // Resumed: the same stock; clearing the lines gives every crossing back.
    CityRun resumed([](LevelProperties& p) { River(p, 1); }, stored);
    resumed.Start();
    EXPECT_EQ(resumed.controller->CrossingsLeft(), 1);
    resumed.controller->OnLineCleared(LineOf(resumed, 1));
    EXPECT_EQ(resumed.controller->CrossingsLeft(), 2);
    resumed.controller->OnLineCleared(LineOf(resumed, 0));
    EXPECT_EQ(resumed.controller->CrossingsLeft(), 3);
}

TEST(CrossingsTest, TheCityPlacesItsStationsOffTheWater) {
    // A wide river: a third of the spawn area lies on it or too near it.
    CityRun run([](LevelProperties& p) {
        River(p, 0);
        p.StartStations = 3;
        p.Water = {{{-2.5f, -30}, {2.5f, -30}, {2.5f, 30}, {-2.5f, 30}}};
    });
    run.Start();
    run.SpawnStationsUpTo(12);
    ASSERT_GE(run.controller->Stations().size(), 8u);
    for (const Station* s : run.controller->Stations())
        EXPECT_GE(DistanceToWater(run.level->Water, s->Position().XY()), StationPlacement::waterClearance)
            << "station " << s->StationId() << " at " << s->Position().x;
}

TEST(CrossingsTest, ACityWithoutWaterSavesNoCrossings) {
    CityRun run([](LevelProperties& p) {
        testing::Quiet(p);
        p.StartStations = 3;
    });
    run.Start();
    run.DrawLine({0, 1});
    run.Quit();
    const std::string text = run.store.Progress().value_or("");
    EXPECT_EQ(text.find("crossings"), std::string::npos) << text;
    EXPECT_EQ(text.find("carriages"), std::string::npos);
    EXPECT_EQ(text.find("offer"), std::string::npos);
}

// Ten passengers wait at station 0 for station 2's kind; the train leaves
// station 0 with as many as its seats take.
TEST(CarriagesTest, ACarriageDoublesTheSeatsIsDrawnAndIsSaved) {
    struct Case {
        bool carriage;
        size_t aboard;
    };
    for (const Case c : {Case{false, 6}, Case{true, 10}}) {
        CityRun run([](LevelProperties& p) { testing::Quiet(p); }, RiverSide(-1));
        run.Start();
        run.DrawLine({0, 2});
        Line& line = LineOf(run, 0);
        ASSERT_EQ(line.Locomotives().size(), 1u);
        Locomotive& train = *line.Locomotives()[0];
        Station& home = *run.controller->Stations()[0];
        // Away to station 2 first, so the carriage is on before it boards at home.
        ASSERT_TRUE(run.RunUntil(50, [&] { return train.CurrentStation() != &home; }));
        EXPECT_FALSE(run.controller->OnCarriageDrop(train)) << "none in stock yet";
        if (c.carriage) {
            run.controller->OnCarriageUpgrade();
            EXPECT_EQ(run.controller->Carriages(), 1);
            EXPECT_TRUE(run.controller->OnCarriageDrop(train));
            EXPECT_EQ(run.controller->Carriages(), 0);
            run.controller->OnCarriageUpgrade();
            EXPECT_FALSE(run.controller->OnCarriageDrop(train)) << "one carriage a train";
            EXPECT_EQ(run.controller->Carriages(), 1) << "the refused one stays in stock";
        }
        ASSERT_NE(train.CarriageSprite, nullptr);
        EXPECT_EQ(train.CarriageSprite->GetObject().ActiveSelf(), c.carriage) << "the second car shows";
        for (int k = 0; k < 10; ++k)
            home.AddPassenger(2);
        run.RunUntil(100, [&] { return !train.Handler().Passengers.empty(); });
        EXPECT_EQ(train.Handler().Passengers.size(), c.aboard);

        const GameState state = run.controller->GetGameState();
        ASSERT_EQ(state.lines.at(0).locomotives.size(), 1u);
        EXPECT_EQ(state.lines[0].locomotives[0].carriages, c.carriage ? 1 : 0);
        EXPECT_EQ(state.carriages, c.carriage ? 1 : 0) << "the spare one is saved";
        run.Quit();
        const std::string stored = run.store.Progress().value_or("");

        CityRun resumed([](LevelProperties& p) { testing::Quiet(p); }, stored);
        resumed.Start();
        Line& again = LineOf(resumed, 0);
        ASSERT_EQ(again.Locomotives().size(), 1u);
        EXPECT_EQ(again.Locomotives()[0]->Carriages(), c.carriage ? 1 : 0);
        EXPECT_EQ(again.Locomotives()[0]->Handler().Capacity(), c.carriage ? 12 : 6);
        EXPECT_EQ(again.Locomotives()[0]->Handler().Passengers.size(), c.aboard);
        EXPECT_EQ(resumed.controller->Carriages(), c.carriage ? 1 : 0);

        // A cleared line's train leaves at its next station; its carriage goes back to the stock.
        resumed.controller->OnLineCleared(again);
        EXPECT_TRUE(resumed.RunUntil(100, [&] { return resumed.controller->Locomotives().empty(); }));
        EXPECT_EQ(resumed.controller->Carriages(), c.carriage ? 2 : 0);
    }
}

} // namespace
} // namespace octo
