// A city with water played through the real executable: a line over the
// river spends a crossing, and a carriage dragged from its counter onto the
// running train is saved with the train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunOctoline.h"
#include "game/level/Cities.h"
#include "game/level/LevelLoader.h"
#include "lines/builder/Crossings.h"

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
    nlohmann::json saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
    ASSERT_EQ(saved["_savedGame"]["crossings"], stock) << "the level's stock";
    saved["_savedGame"]["carriages"] = 1;
    const std::string edited = dir + ".save.json", script = dir + ".script.json";
    std::ofstream(edited) << saved.dump();
    ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);
    // A line through the first three stations, on whichever banks they lie.
    std::ofstream(script) << R"({"gestures": [
        {"at": 1.0, "path": [{"station": 1}, {"station": 0}, {"station": 2}], "duration": 1.5, "hold": 0.2},
        {"at": 5.0, "path": [{"ui": "carriage-counter"}, {"train": [0, 0]}], "duration": 0.25, "hold": 0.1}]})";

    Result run =
        RunOctoline("--city London --headless --seconds 8 --seed 3 --script '" + script + "'" + data);
    EXPECT_EQ(run.code, 0) << run.err;
    saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
    const auto& game = saved["_savedGame"];
    // One crossing spent for each link of the line over the river.
    auto at = [&](int id) {
        const auto& p = game["stations"][id]["stationPosition"];
        return octo::Vec2{p["x"].get<float>(), p["y"].get<float>()};
    };
    const auto& stops = game["lines"][0]["stations"];
    ASSERT_EQ(stops.size(), 3u);
    int over = 0;
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        over += octo::NeedsCrossing(london.Level->Properties.Water, at(stops[i]), at(stops[i + 1])) ? 1 : 0;
    EXPECT_EQ(game["crossings"], stock - over);
    EXPECT_GT(over, 0) << "the seed's first stations lie on both banks";
    EXPECT_FALSE(game.contains("carriages")) << "the carriage left the stock";
    ASSERT_EQ(game["lines"][0]["locomotives"].size(), 1u);
    EXPECT_EQ(game["lines"][0]["locomotives"][0]["carriages"], 1);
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
    nlohmann::json saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
    saved["_savedGame"]["crossings"] = 0;
    const std::string edited = dir + ".save.json";
    std::ofstream(edited) << saved.dump();
    ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);

    Result run =
        RunOctoline("--city London --headless --seconds 60 --autoplay --seed 5 --log-level debug" + data);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(" 0 invariant violations"), std::string::npos) << run.out;
    saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
    const auto& stations = saved["_savedGame"]["stations"];
    auto at = [&](int id) {
        const auto& p = stations[id]["stationPosition"];
        return octo::Vec2{p["x"].get<float>(), p["y"].get<float>()};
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
        ASSERT_LT(static_cast<size_t>(std::max(a, b)), stations.size());
        EXPECT_FALSE(octo::NeedsCrossing(london.Level->Properties.Water, at(a), at(b))) << line;
    }
    EXPECT_GT(planned, 0) << run.out;
    EXPECT_EQ(saved["_savedGame"]["crossings"], 0);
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
        nlohmann::json saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
        saved["_savedGame"]["clock"] = {{"isDay", false}, {"cycles", 6}};
        saved["_savedGame"]["offer"] = {0, 2, 4};
        const std::string edited = dir + ".save.json", script = dir + ".script.json";
        std::ofstream(edited) << saved.dump();
        ASSERT_EQ(RunOctoline("store set UserProgress --file '" + edited + "'" + data).code, 0);
        ASSERT_EQ(RunOctoline("store set GuideSteps --int 15" + data).code, 0);
        std::ofstream(script) << R"({"gestures": [{"at": 10.0, "path": [{"ui": "upgrade-)" << reward
                              << R"("}]}]})";

        Result run =
            RunOctoline("--city London --headless --seconds 11 --seed 3 --script '" + script + "'" + data);
        EXPECT_EQ(run.code, 0) << run.err;
        saved = nlohmann::json::parse(RunOctoline("store get UserProgress" + data).out);
        EXPECT_FALSE(saved["_savedGame"].contains("offer")) << "the reward was taken";
        EXPECT_EQ(RunOctoline("store get GuideSteps" + data).out, "31\n");
        std::filesystem::remove_all(dir);
        std::filesystem::remove(edited);
        std::filesystem::remove(script);
    }
}

} // namespace
