#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/level/LevelLoader.h"

namespace octo {
namespace {

using nlohmann::json;

// A small level that breaks no rule; each broken case changes one thing.
json ValidLevel() {
    return json::parse(R"({
        "StartLines": 2, "StartStations": 3, "StartLocomotives": 3,
        "PassengersInterval": 4.5, "StationsInterval": 18, "FullStationDuration": 40,
        "Lines": ["#D55E00", "#0072B2", "#009E7380"],
        "StationsProperties": { "Stations": [
            { "Shape": "circle", "Probability": 5 },
            { "Shape": "triangle", "Probability": 3 },
            { "Shape": "square", "Probability": 2 } ] },
        "UpgradeProperties": { "Upgrades": [
            { "Type": "Locomotive", "Icon": "locomotive", "Text": "Extra train" },
            { "Type": "Line", "Icon": "line", "Text": "New line" },
            { "Type": "Station", "Icon": "interchange", "Text": "Bigger station" } ] }
    })");
}

constexpr const char* kFile = "assets/cities/Test.json";

TEST(LevelLoader, ReadsEveryFieldOfAValidFile) {
    LevelLoadResult result = LoadLevelFromText(ValidLevel().dump(), kFile);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const LevelData& level = *result.Level;
    EXPECT_EQ(level.Name, "Test");
    const LevelProperties& p = level.Properties;
    EXPECT_EQ(p.StartLines, 2);
    EXPECT_EQ(p.StartStations, 3);
    EXPECT_EQ(p.StartLocomotives, 3);
    EXPECT_FLOAT_EQ(p.PassengersInterval, 4.5f);
    EXPECT_FLOAT_EQ(p.StationsInterval, 18.0f);
    EXPECT_EQ(p.FullStationDuration, 40);
    ASSERT_EQ(p.Lines.size(), 3u);
    EXPECT_FLOAT_EQ(p.Lines[0].r, 0xD5 / 255.0f);
    EXPECT_FLOAT_EQ(p.Lines[0].g, 0x5E / 255.0f);
    EXPECT_FLOAT_EQ(p.Lines[0].b, 0.0f);
    EXPECT_FLOAT_EQ(p.Lines[0].a, 1.0f);
    EXPECT_FLOAT_EQ(p.Lines[2].a, 0x80 / 255.0f);
    ASSERT_EQ(p.StationsProperties.Stations.size(), 3u);
    EXPECT_EQ(p.StationsProperties.Stations[1].Shape, "triangle");
    EXPECT_FLOAT_EQ(p.StationsProperties.Stations[1].Probability, 3.0f);
    ASSERT_EQ(level.Upgrades.Upgrades.size(), 3u);
    EXPECT_EQ(level.Upgrades.Upgrades[1].Type, UpgradeType::Line);
    EXPECT_EQ(level.Upgrades.Upgrades[2].Type, UpgradeType::Station);
    EXPECT_EQ(level.Upgrades.Upgrades[2].Icon, "interchange");
    EXPECT_EQ(level.Upgrades.Upgrades[0].Text, "Extra train");
}

TEST(LevelLoader, AcceptsTheLimitsOfEachRule) {
    struct Case {
        const char* name;
        void (*edit)(json&);
    };
    const Case cases[] = {
        {"no start line", [](json& j) { j["StartLines"] = 0; }},
        {"every line at start", [](json& j) { j["StartLines"] = 3; }},
        {"no start station or train",
         [](json& j) {
             j["StartStations"] = 0;
             j["StartLocomotives"] = 0;
         }},
        {"a zero weight beside others",
         [](json& j) { j["StationsProperties"]["Stations"][0]["Probability"] = 0; }},
        {"one kind",
         [](json& j) {
             j["StationsProperties"]["Stations"] = json::parse(R"([{"Shape":"star","Probability":0.1}])");
         }},
        {"upgrades in another order",
         [](json& j) {
             std::swap(j["UpgradeProperties"]["Upgrades"][0], j["UpgradeProperties"]["Upgrades"][2]);
         }},
    };
    for (const Case& c : cases) {
        json level = ValidLevel();
        c.edit(level);
        LevelLoadResult result = LoadLevelFromText(level.dump(), kFile);
        EXPECT_TRUE(result.Ok()) << c.name << ": " << result.ErrorText();
    }
}

TEST(LevelLoader, RefusesABrokenFileNamingFileAndField) {
    struct Case {
        void (*edit)(json&);
        const char* expected; // must appear in the error text after "<file>: "
    };
    const Case cases[] = {
        {[](json& j) { j.erase("StartLines"); }, "StartLines: missing"},
        {[](json& j) { j["StartLine"] = 1; }, "StartLine: unknown field"},
        {[](json& j) { j["StartLines"] = 4; },
         "StartLines: must be between 0 and the number of Lines (3), got 4"},
        {[](json& j) { j["StartLines"] = -1; }, "StartLines: must be between 0"},
        {[](json& j) { j["StartLines"] = "2"; }, "StartLines: must be a number"},
        {[](json& j) { j["StartStations"] = -1; }, "StartStations: must be between 0 and 20, got -1"},
        {[](json& j) { j["StartLocomotives"] = -2; }, "StartLocomotives: must be between 0 and 20, got -2"},
        {[](json& j) { j["StartLocomotives"] = 1.5; }, "StartLocomotives: must be a whole number"},
        {[](json& j) { j["PassengersInterval"] = 0; },
         "PassengersInterval: must be between 0.1 and 3600 seconds, got 0"},
        {[](json& j) { j["StationsInterval"] = -3; },
         "StationsInterval: must be between 0.1 and 3600 seconds, got -3"},
        {[](json& j) { j["StationsInterval"] = 1e300; }, "StationsInterval: out of range"},
        // Numbers the game cannot play: each would hang or flood a frame.
        {[](json& j) { j["StartStations"] = 2147483647; },
         "StartStations: must be between 0 and 20, got 2147483647"},
        {[](json& j) { j["StartLocomotives"] = 1000000; }, "StartLocomotives: must be between 0 and 20"},
        {[](json& j) { j["PassengersInterval"] = 1e-7; },
         "PassengersInterval: must be between 0.1 and 3600 seconds, got 1e-07"},
        {[](json& j) { j["StationsInterval"] = 1e6; },
         "StationsInterval: must be between 0.1 and 3600 seconds"},
        {[](json& j) { j["FullStationDuration"] = 100000; },
         "FullStationDuration: must be between 1 and 3600"},
        {[](json& j) { j["StationsProperties"]["Stations"][0]["Probability"] = 3e38; },
         "StationsProperties.Stations[0].Probability: must be between 0 and 1000"},
        {[](json& j) {
             for (int i = 0; i < 8; ++i)
                 j["Lines"].push_back("#00000" + std::to_string(i));
         },
         "Lines: must list at most 10 line colours, got 11"},
        // Names are echoed escaped: a newline cannot start a line of its own.
        {[](json& j) { j["Start\nLines"] = 1; }, "Start\\nLines: unknown field"},
        {[](json& j) { j["StationsProperties"]["Stations"][0]["Shape"] = "\x1b[31mred"; },
         "StationsProperties.Stations[0].Shape: unknown shape \"\\x1b[31mred\""},
        {[](json& j) { j["FullStationDuration"] = 0; },
         "FullStationDuration: must be between 1 and 3600 seconds, got 0"},
        {[](json& j) { j["FullStationDuration"] = 5000000000LL; }, "FullStationDuration: out of range"},
        {[](json& j) { j["Lines"] = json::array(); }, "Lines: must list at least one line colour"},
        {[](json& j) { j["Lines"][1] = "blue"; }, "Lines[1]: must be a colour"},
        {[](json& j) { j["Lines"][2] = "#d55e00"; }, "Lines[2]: same colour as Lines[0]"},
        {[](json& j) { j["StationsProperties"]["Stations"] = json::array(); },
         "StationsProperties.Stations: must list at least one station kind"},
        {[](json& j) { j["StationsProperties"]["Stations"][2]["Probability"] = -1; },
         "StationsProperties.Stations[2].Probability: must be between 0 and 1000, got -1"},
        {[](json& j) { j["StationsProperties"]["Stations"][1].erase("Probability"); },
         "StationsProperties.Stations[1].Probability: missing"},
        {[](json& j) {
             for (auto& s : j["StationsProperties"]["Stations"])
                 s["Probability"] = 0;
         },
         "StationsProperties.Stations: the Probability values must add up to more than 0"},
        {[](json& j) { j["StationsProperties"]["Stations"][0]["Shape"] = "cirlce"; },
         "StationsProperties.Stations[0].Shape: unknown shape \"cirlce\""},
        {[](json& j) { j["StationsProperties"]["Stations"][2]["Shape"] = "circle"; },
         "StationsProperties.Stations[2].Shape: same shape as StationsProperties.Stations[0]"},
        {[](json& j) { j["StationsProperties"]["Stations"][0]["Weight"] = 1; },
         "StationsProperties.Stations[0].Weight: unknown field"},
        {[](json& j) { j["StationsProperties"] = json::array(); },
         "StationsProperties: must be a JSON object"},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"].erase(1); },
         "UpgradeProperties.Upgrades: no \"Line\" upgrade"},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"][2]["Type"] = "Locomotive"; },
         "UpgradeProperties.Upgrades[2].Type: a second \"Locomotive\" upgrade"},
        {[](json& j) {
             for (int i = 0; i < 2; ++i)
                 j["UpgradeProperties"]["Upgrades"].push_back(
                     {{"Type", "Carrige"}, {"Icon", "carriage"}, {"Text", "c"}});
         },
         "UpgradeProperties.Upgrades[4].Type: a second \"Carrige\" upgrade"},
        {[](json& j) {
             j["UpgradeProperties"]["Upgrades"].push_back(
                 {{"Type", "Crossing"}, {"Icon", "crossing"}, {"Text", "c"}});
         },
         "UpgradeProperties.Upgrades: a \"Crossing\" upgrade in a city without \"Water\""},
        {[](json& j) {
             j["Water"] = {{{0, 0}, {1, 0}}};
         },
         "Water[0]: must be an array of 3 to 64 [x, y] points"},
        {[](json& j) {
             j["Water"] = {{{0, 0}, {1, 0}, {1, "a"}}};
         },
         "Water[0][2]: must be [x, y], two numbers"},
        {[](json& j) {
             j["Water"] = {{{0, 0}, {1, 0}, {1, 500}}};
         },
         "Water[0][2]: must lie within 200 units of the centre"},
        {[](json& j) { j["Water"] = json::object(); }, "Water: must be an array of areas"},
        {[](json& j) { j["StartCrossings"] = -1; }, "StartCrossings: must be between 0 and 50, got -1"},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"][0]["Type"] = "Train"; },
         "UpgradeProperties.Upgrades[0].Type: must be \"Locomotive\", \"Line\" or \"Station\""},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"][1]["Text"] = ""; },
         "UpgradeProperties.Upgrades[1].Text: must not be empty"},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"][1].erase("Icon"); },
         "UpgradeProperties.Upgrades[1].Icon: missing"},
        {[](json& j) { j["UpgradeProperties"]["Upgrades"][2]["Icon"] = "rocket"; },
         "UpgradeProperties.Upgrades[2].Icon: \"rocket\" names no picture the game has"},
        {[](json& j) { j = json::array(); }, "top level: must be a JSON object"},
    };
    for (const Case& c : cases) {
        json level = ValidLevel();
        c.edit(level);
        LevelLoadResult result = LoadLevelFromText(level.dump(), kFile);
        EXPECT_FALSE(result.Ok()) << c.expected;
        EXPECT_NE(result.ErrorText().find(std::string(kFile) + ": " + c.expected), std::string::npos)
            << "expected: " << c.expected << "\nactual:   " << result.ErrorText();
    }
}

TEST(LevelLoader, ReadsWaterCrossingsAndTheOptionalRewards) {
    json level = ValidLevel();
    level["Water"] = {{{-2, -8}, {1.5, -8}, {0.5, 8}, {-3, 8}}, {{4, 1}, {6, 1}, {5, 3}}};
    level["StartCrossings"] = 3;
    level["UpgradeProperties"]["Upgrades"].push_back(
        {{"Type", "Carrige"}, {"Icon", "carriage"}, {"Text", "c"}});
    level["UpgradeProperties"]["Upgrades"].push_back(
        {{"Type", "Crossing"}, {"Icon", "crossing"}, {"Text", "b"}});
    LevelLoadResult result = LoadLevelFromText(level.dump(), kFile);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const LevelProperties& p = result.Level->Properties;
    ASSERT_EQ(p.Water.size(), 2u);
    ASSERT_EQ(p.Water[0].size(), 4u);
    EXPECT_EQ(p.Water[0][1], (Vec2{1.5f, -8}));
    EXPECT_EQ(p.StartCrossings, 3);
    ASSERT_EQ(result.Level->Upgrades.Upgrades.size(), 5u);
    EXPECT_EQ(result.Level->Upgrades.Upgrades[3].Type, UpgradeType::Carrige);
    EXPECT_EQ(result.Level->Upgrades.Upgrades[4].Type, UpgradeType::Crossing);

    // Without the members: no water, no crossings.
    LevelLoadResult plain = LoadLevelFromText(ValidLevel().dump(), kFile);
    ASSERT_TRUE(plain.Ok());
    EXPECT_TRUE(plain.Level->Properties.Water.empty());
    EXPECT_EQ(plain.Level->Properties.StartCrossings, 0);
}

TEST(LevelLoader, ReportsEveryProblemOfAFileAtOnce) {
    json level = ValidLevel();
    level["StartStations"] = -1;
    level["StationsProperties"]["Stations"][1]["Probability"] = -2;
    LevelLoadResult result = LoadLevelFromText(level.dump(), kFile);
    ASSERT_EQ(result.Errors.size(), 2u) << result.ErrorText();
    EXPECT_NE(result.Errors[0].find("StartStations"), std::string::npos);
    EXPECT_NE(result.Errors[1].find("Stations[1].Probability"), std::string::npos);
}

// A fault repeated in many entries gives one message with a count, with
// work and memory bounded by the size of the file, not its square.
TEST(LevelLoader, AFaultRepeatedInManyEntriesIsOneMessageWithACount) {
    auto kinds = [](json& j, size_t count, const char* shape) {
        json& list = j["StationsProperties"]["Stations"];
        while (list.size() < count)
            list.push_back({{"Shape", shape}, {"Probability", 1}});
    };
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"duplicate kinds", [&](json& j) { kinds(j, 9, "circle"); },
         "StationsProperties.Stations[3].Shape: same shape as StationsProperties.Stations[0] (and 5 more "
         "like it)"},
        {"300 duplicate kinds", [&](json& j) { kinds(j, 300, "circle"); },
         "StationsProperties.Stations: must list at most 9 station kinds (one per shape), got 300"},
        {"100000 unknown shapes", [&](json& j) { kinds(j, 100000, "blob"); },
         "StationsProperties.Stations: must list at most 9 station kinds"},
        {"unknown fields",
         [](json& j) {
             for (int i = 0; i < 5000; ++i)
                 j["Extra" + std::to_string(i)] = i;
         },
         ": unknown field (and 4999 more like it)"},
        {"100000 upgrades",
         [](json& j) {
             for (int i = 0; i < 100000; ++i)
                 j["UpgradeProperties"]["Upgrades"].push_back(json::object());
         },
         "UpgradeProperties.Upgrades: must list at most 16 upgrades, got 100003"},
    };
    for (const Case& c : cases) {
        json level = ValidLevel();
        c.edit(level);
        LevelLoadResult result = LoadLevelFromText(level.dump(), kFile);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(result.Errors.size(), 1u) << c.name << ": " << result.Errors.size() << " messages";
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos)
            << c.name << "\nexpected: " << c.expected << "\nactual:   " << result.ErrorText().substr(0, 400);
    }
}

TEST(LevelLoader, UnreadableFilesGiveAnErrorInsteadOfALevel) {
    LevelLoadResult syntax = LoadLevelFromText("{ \"StartLines\": 2, ", kFile);
    EXPECT_FALSE(syntax.Ok());
    EXPECT_NE(syntax.ErrorText().find(std::string(kFile) + ": JSON: not valid JSON (at byte"),
              std::string::npos)
        << syntax.ErrorText();
    // A number no double holds is named by its member, not thrown.
    LevelLoadResult huge = LoadLevelFromText(R"({"StartLines": 2, "StartStations": 1e400})", kFile);
    EXPECT_FALSE(huge.Ok());
    EXPECT_EQ(huge.ErrorText(), std::string(kFile) + ": JSON: StartStations: number out of range");

    LevelLoadResult missing = LoadLevel("/nonexistent/cities/Nowhere.json");
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorText(),
              "/nonexistent/cities/Nowhere.json: file: cannot be read (No such file or directory)");
}

} // namespace
} // namespace octo
