// A city with water played through the real executable: a line over the
// river spends a crossing, and a carriage dragged from its counter onto the
// running train is saved with the train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunOctoline.h"
#include "game/level/Cities.h"
#include "game/level/LevelLoader.h"
#include "lines/Crossings.h"
#include "platform/json/JsonDocument.h"

namespace {

using octo::testing::Result;
using octo::testing::RunOctoline;

TEST(WaterCityRun, ACarriageDraggedOntoATrainOverTheRiverIsSavedWithIt) {
    const std::string dir = octo::testing::UniqueTempPath("water-city");
    std::filesystem::remove_all(dir);
    const std::string data = " --data-dir '" + dir + "'";
    const octo::LevelLoadResult london = octo::LoadCity("London");
    ASSERT_TRUE(london.Ok());
    const int32_t stock = london.Level->Properties.StartCrossings;
    // A first second of London, then one carriage in stock.
    ASSERT_EQ(RunOctoline("--city London --new --headless --seconds 1 --seed 3" + data).code, 0);
    octo::JsonDocument saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
    ASSERT_EQ(saved.Root()["_savedGame"]["crossings"].Int(), stock) << "the level's stock";
    saved.Edit()["_savedGame"]["carriages"] = 1;
    const std::string edited = dir + ".save.json", script = dir + ".script.json";
    std::ofstream(edited) << saved.Dump();
    ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);
    // A line through the first three stations, on whichever banks they lie.
    std::ofstream(script) << R"({"gestures": [
        {"at": 1.0, "path": [{"station": 1}, {"station": 0}, {"station": 2}], "duration": 1.5, "hold": 0.2},
        {"at": 5.0, "path": [{"ui": "carriage-counter"}, {"train": [0, 0]}], "duration": 0.25, "hold": 0.1}]})";

    Result run =
        RunOctoline("--city London --headless --seconds 8 --seed 3 --script '" + script + "'" + data);
    EXPECT_EQ(run.code, 0) << run.err;
    saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
    const octo::JsonValue game = saved.Root()["_savedGame"];
    // One crossing spent for each link of the line over the river.
    auto at = [&](int id) {
        const octo::JsonValue p = game["stations"][id]["stationPosition"];
        return octo::Vec2{p["x"].Float(), p["y"].Float()};
    };
    const octo::JsonValue stops = game["lines"][0]["stations"];
    ASSERT_EQ(stops.Size(), 3u);
    int over = 0;
    for (size_t i = 0; i + 1 < stops.Size(); ++i)
        over += octo::NeedsCrossing(london.Level->Properties.Water, at(static_cast<int>(stops[i].Int())),
                                    at(static_cast<int>(stops[i + 1].Int())))
                    ? 1
                    : 0;
    EXPECT_EQ(game["crossings"].Int(), stock - over);
    EXPECT_GT(over, 0) << "the seed's first stations lie on both banks";
    EXPECT_FALSE(game.Contains("carriages")) << "the carriage left the stock";
    ASSERT_EQ(game["lines"][0]["locomotives"].Size(), 1u);
    EXPECT_EQ(game["lines"][0]["locomotives"][0]["carriages"].Int(), 1);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(edited);
    std::filesystem::remove(script);
}

// With no crossing left the bot plans no new line over the river: every line
// it starts stays on one bank, and the rules hold.
TEST(WaterCityRun, TheBotWithoutCrossingsKeepsItsNewLinesOnOneBank) {
    const std::string dir = octo::testing::UniqueTempPath("water-bot");
    std::filesystem::remove_all(dir);
    const std::string data = " --data-dir '" + dir + "'";
    ASSERT_EQ(RunOctoline("--city London --new --headless --seconds 1 --seed 5" + data).code, 0);
    octo::JsonDocument saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
    saved.Edit()["_savedGame"]["crossings"] = 0;
    const std::string edited = dir + ".save.json";
    std::ofstream(edited) << saved.Dump();
    ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);

    Result run =
        RunOctoline("--city London --headless --seconds 60 --autoplay --seed 5 --log-level debug" + data);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(" 0 invariant violations"), std::string::npos) << run.out;
    saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
    const octo::JsonValue stations = saved.Root()["_savedGame"]["stations"];
    auto at = [&](int id) {
        const octo::JsonValue p = stations[id]["stationPosition"];
        return octo::Vec2{p["x"].Float(), p["y"].Float()};
    };
    const octo::LevelLoadResult london = octo::LoadCity("London");
    ASSERT_TRUE(london.Ok());
    // "autoplay: new A B at T": a line planned from station A to station B.
    std::istringstream lines(run.out);
    std::string line;
    int planned = 0;
    while (std::getline(lines, line)) {
        int a = -1, b = -1;
        if (std::sscanf(line.c_str(), "autoplay: new %d %d at", &a, &b) != 2) continue;
        ++planned;
        ASSERT_LT(static_cast<size_t>(std::max(a, b)), stations.Size());
        EXPECT_FALSE(octo::NeedsCrossing(london.Level->Properties.Water, at(a), at(b))) << line;
    }
    EXPECT_GT(planned, 0) << run.out;
    EXPECT_EQ(saved.Root()["_savedGame"]["crossings"].Int(), 0);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(edited);
}

// The walk-through's week-end step ends with whichever reward is taken, also
// one that only cities with water offer.
TEST(WaterCityRun, AnyRewardTakenEndsTheWalkThroughsWeekEndStep) {
    for (const char* reward : {"Carrige", "Crossing"}) {
        SCOPED_TRACE(reward);
        const std::string dir = octo::testing::UniqueTempPath("water-guide");
        std::filesystem::remove_all(dir);
        const std::string data = " --data-dir '" + dir + "'";
        ASSERT_EQ(RunOctoline("--city London --new --headless --seconds 1 --seed 3" + data).code, 0);
        // Saturday night with carriages and crossings on offer, every other
        // step of the walk-through done.
        octo::JsonDocument saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
        const octo::JsonEdit game = saved.Edit()["_savedGame"];
        game["clock"].SetEmptyObject();
        game["clock"]["isDay"] = false;
        game["clock"]["cycles"] = 6;
        game["offer"].SetEmptyArray();
        for (int offered : {0, 2, 4})
            game["offer"].Push() = offered;
        const std::string edited = dir + ".save.json", script = dir + ".script.json";
        std::ofstream(edited) << saved.Dump();
        ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);
        ASSERT_EQ(RunOctoline("store set GuideSteps --int 15" + data).code, 0);
        std::ofstream(script) << R"({"gestures": [{"at": 10.0, "path": [{"ui": "upgrade-)" << reward
                              << R"("}]}]})";

        Result run =
            RunOctoline("--city London --headless --seconds 11 --seed 3 --script '" + script + "'" + data);
        EXPECT_EQ(run.code, 0) << run.err;
        saved = octo::ParseJsonOrNull(RunOctoline("store get UserProgress" + data).out);
        EXPECT_FALSE(saved.Root()["_savedGame"].Contains("offer")) << "the reward was taken";
        EXPECT_EQ(RunOctoline("store get GuideSteps" + data).out, "31\n");
        std::filesystem::remove_all(dir);
        std::filesystem::remove(edited);
        std::filesystem::remove(script);
    }
}

} // namespace
