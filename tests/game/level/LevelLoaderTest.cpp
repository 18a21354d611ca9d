/*
 * Checks how JSON text becomes a playable level or a list of messages. Most tests start from
 * ValidLevel(), edit the document, turn it back into text with Dump() and pass that to
 * LoadLevelFromText(), so parsing and rule checks both run. Accepted levels are read through
 * result.Level; refused ones are judged by Errors and ErrorText(), whose messages name the file
 * and the field. The edits use positions in the lists of ValidLevel(), so changing that level
 * means going through the cases again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/level/LevelLoader.h"
#include "platform/json/JsonDocument.h"

namespace octo {
namespace {

// The document of a JSON text written in the test.
JsonDocument Parsed(std::string_view text) {
    return ParseJsonOrNull(text);
}

// A small level that breaks no rule; each broken case changes one thing.
JsonDocument ValidLevel() {
    // The cases below count on this content: three lines make 3 the ceiling for StartLines, new
    // list entries land at index 3, and the upgrades stand in the order Locomotive, Line, Station.
    // There is no Water, which the crossing case needs. The third colour has eight digits so that
    // alpha is read too.
    return Parsed(R"({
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

// Only a label for texts loaded from memory. It supplies the level's name and the start of each
// message.
constexpr const char* kFile = "assets/cities/Test.json";

TEST(LevelLoader, ReadsEveryFieldOfAValidFile) {
    // ReadsEveryFieldOfAValidFile goes through text on purpose, so the numbers and colours are
    // parsed just as they would be from a file.
    LevelLoadResult result = LoadLevelFromText(ValidLevel().Dump(), kFile);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const LevelData& level = *result.Level;
    // The JSON has no name member; "Test" comes from the file name without folder and extension.
    EXPECT_EQ(level.Name, "Test");
    const LevelProperties& p = level.Properties;
    EXPECT_EQ(p.StartLines, 2);
    EXPECT_EQ(p.StartStations, 3);
    EXPECT_EQ(p.StartLocomotives, 3);
    EXPECT_FLOAT_EQ(p.PassengersInterval, 4.5f);
    EXPECT_FLOAT_EQ(p.StationsInterval, 18.0f);
    EXPECT_EQ(p.FullStationDuration, 40);
    ASSERT_EQ(p.Lines.size(), 3u);
    // Each pair of hex digits is a byte scaled to 0..1: D5 is 213, and 213 / 255 is about 0.835.
    EXPECT_FLOAT_EQ(p.Lines[0].r, 0xD5 / 255.0f);
    EXPECT_FLOAT_EQ(p.Lines[0].g, 0x5E / 255.0f);
    EXPECT_FLOAT_EQ(p.Lines[0].b, 0.0f);
    // A colour of six digits is opaque. The third line's last pair, 80, gives an alpha of 128 /
    // 255, about 0.5.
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
        // A plain function pointer is enough here because none of the edits captures anything.
        void (*edit)(JsonEdit);
    };
    const Case cases[] = {
        {"no start line", [](JsonEdit j) { j["StartLines"] = 0; }},
        {"every line at start", [](JsonEdit j) { j["StartLines"] = 3; }},
        {"no start station or train",
         [](JsonEdit j) {
             // Zero is the lower limit of both counts, so a level may open with an empty map and
             // no trains.
             j["StartStations"] = 0;
             j["StartLocomotives"] = 0;
         }},
        {"a zero weight beside others",
         [](JsonEdit j) { j["StationsProperties"]["Stations"][0]["Probability"] = 0; }},
        {"one kind",
         [](JsonEdit j) {
             // One kind is enough for the loader, and its weight may be small as long as the sum
             // stays above 0. The stricter minimum of three kinds is checked for the shipped
             // cities, not here.
             j["StationsProperties"]["Stations"] = Parsed(R"([{"Shape":"star","Probability":0.1}])").Root();
         }},
        {"upgrades in another order",
         [](JsonEdit j) {
             const JsonEdit upgrades = j["UpgradeProperties"]["Upgrades"];
             JsonDocument first;
             // Swaps the first and last upgrades. The first is kept in a document of its own,
             // since the next line overwrites its place; the order becomes Station, Line,
             // Locomotive.
             first.Edit() = upgrades[0];
             upgrades[0] = upgrades[2];
             upgrades[2] = first.Root();
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh level, so one edit cannot hide or cause the result of the next.
        JsonDocument level = ValidLevel();
        c.edit(level.Edit());
        LevelLoadResult result = LoadLevelFromText(level.Dump(), kFile);
        EXPECT_TRUE(result.Ok()) << c.name << ": " << result.ErrorText();
    }
}

TEST(LevelLoader, RefusesABrokenFileNamingFileAndField) {
    struct Case {
        void (*edit)(JsonEdit);
        const char* expected; // must appear in the error text after "<file>: "
    };
    const Case cases[] = {
        {[](JsonEdit j) { j.Erase("StartLines"); }, "StartLines: missing"},
        {[](JsonEdit j) { j["StartLine"] = 1; }, "StartLine: unknown field"},
        {[](JsonEdit j) { j["StartLines"] = 4; },
         "StartLines: must be between 0 and the number of Lines (3), got 4"},
        {[](JsonEdit j) { j["StartLines"] = -1; }, "StartLines: must be between 0"},
        {[](JsonEdit j) { j["StartLines"] = "2"; }, "StartLines: must be a number"},
        {[](JsonEdit j) { j["StartStations"] = -1; }, "StartStations: must be between 0 and 20, got -1"},
        {[](JsonEdit j) { j["StartLocomotives"] = -2; },
         "StartLocomotives: must be between 0 and 20, got -2"},
        {[](JsonEdit j) { j["StartLocomotives"] = 1.5; }, "StartLocomotives: must be a whole number"},
        {[](JsonEdit j) { j["PassengersInterval"] = 0; },
         "PassengersInterval: must be between 0.1 and 3600 seconds, got 0"},
        {[](JsonEdit j) { j["StationsInterval"] = -3; },
         "StationsInterval: must be between 0.1 and 3600 seconds, got -3"},
        {[](JsonEdit j) { j["StationsInterval"] = 1e300; }, "StationsInterval: out of range"},
        // Numbers the game cannot play: each would hang or flood a frame.
        {[](JsonEdit j) { j["StartStations"] = 2147483647; },
         "StartStations: must be between 0 and 20, got 2147483647"},
        {[](JsonEdit j) { j["StartLocomotives"] = 1000000; }, "StartLocomotives: must be between 0 and 20"},
        {[](JsonEdit j) { j["PassengersInterval"] = 1e-7; },
         "PassengersInterval: must be between 0.1 and 3600 seconds, got 1e-07"},
        {[](JsonEdit j) { j["StationsInterval"] = 1e6; },
         "StationsInterval: must be between 0.1 and 3600 seconds"},
        {[](JsonEdit j) { j["FullStationDuration"] = 100000; },
         "FullStationDuration: must be between 1 and 3600"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][0]["Probability"] = 3e38; },
         "StationsProperties.Stations[0].Probability: must be between 0 and 1000"},
        {[](JsonEdit j) {
             // Eight more colours on top of three make 11, one over the limit. They run from
             // #000000 to #000007 and differ from each other and from the first three, so the
             // duplicate rule does not come into play.
             for (int i = 0; i < 8; ++i)
                 j["Lines"].Push() = "#00000" + std::to_string(i);
         },
         "Lines: must list at most 10 line colours, got 11"},
        // Names are echoed escaped: a newline cannot start a line of its own.
        {[](JsonEdit j) { j["Start\nLines"] = 1; }, "Start\\nLines: unknown field"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][0]["Shape"] = "\x1b[31mred"; },
         "StationsProperties.Stations[0].Shape: unknown shape \"\\x1b[31mred\""},
        {[](JsonEdit j) { j["FullStationDuration"] = 0; },
         "FullStationDuration: must be between 1 and 3600 seconds, got 0"},
        {[](JsonEdit j) { j["FullStationDuration"] = 5000000000LL; }, "FullStationDuration: out of range"},
        {[](JsonEdit j) { j["Lines"].SetEmptyArray(); }, "Lines: must list at least one line colour"},
        {[](JsonEdit j) { j["Lines"][1] = "blue"; }, "Lines[1]: must be a colour"},
        {[](JsonEdit j) { j["Lines"][2] = "#d55e00"; }, "Lines[2]: same colour as Lines[0]"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"].SetEmptyArray(); },
         "StationsProperties.Stations: must list at least one station kind"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][2]["Probability"] = -1; },
         "StationsProperties.Stations[2].Probability: must be between 0 and 1000, got -1"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][1].Erase("Probability"); },
         "StationsProperties.Stations[1].Probability: missing"},
        {[](JsonEdit j) {
             // A single zero weight is allowed, but with every weight at zero no kind could ever
             // be drawn. That is why the message names the list and not one entry.
             const JsonEdit stations = j["StationsProperties"]["Stations"];
             // The size is read from the document, so the case still clears every weight if
             // ValidLevel() gains a kind.
             for (size_t i = 0; i < stations.View().Size(); ++i)
                 stations[i]["Probability"] = 0;
         },
         "StationsProperties.Stations: the Probability values must add up to more than 0"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][0]["Shape"] = "cirlce"; },
         "StationsProperties.Stations[0].Shape: unknown shape \"cirlce\""},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][2]["Shape"] = "circle"; },
         "StationsProperties.Stations[2].Shape: same shape as StationsProperties.Stations[0]"},
        {[](JsonEdit j) { j["StationsProperties"]["Stations"][0]["Weight"] = 1; },
         "StationsProperties.Stations[0].Weight: unknown field"},
        {[](JsonEdit j) { j["StationsProperties"].SetEmptyArray(); },
         "StationsProperties: must be a JSON object"},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"].Erase(size_t{1}); },
         "UpgradeProperties.Upgrades: no \"Line\" upgrade"},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"][2]["Type"] = "Locomotive"; },
         "UpgradeProperties.Upgrades[2].Type: a second \"Locomotive\" upgrade"},
        {[](JsonEdit j) {
             // The first added entry lands at index 3 and is a valid optional reward; the second,
             // at index 4, repeats its type and is the one reported. "Carrige" is the spelling the
             // loader reads, so the text here must match it letter for letter.
             for (int i = 0; i < 2; ++i)
                 j["UpgradeProperties"]["Upgrades"].Push() =
                     Parsed(R"({"Type": "Carrige", "Icon": "carriage", "Text": "c"})").Root();
         },
         "UpgradeProperties.Upgrades[4].Type: a second \"Carrige\" upgrade"},
        {[](JsonEdit j) {
             // The entry itself is well formed. It is refused only because the level has no Water,
             // a rule that joins two separate parts of the file.
             j["UpgradeProperties"]["Upgrades"].Push() =
                 Parsed(R"({"Type": "Crossing", "Icon": "crossing", "Text": "c"})").Root();
         },
         "UpgradeProperties.Upgrades: a \"Crossing\" upgrade in a city without \"Water\""},
        {[](JsonEdit j) { j["Water"] = Parsed("[[[0, 0], [1, 0]]]").Root(); },
         "Water[0]: must be an array of 3 to 64 [x, y] points"},
        {[](JsonEdit j) { j["Water"] = Parsed(R"([[[0, 0], [1, 0], [1, "a"]]])").Root(); },
         "Water[0][2]: must be [x, y], two numbers"},
        {[](JsonEdit j) { j["Water"] = Parsed("[[[0, 0], [1, 0], [1, 500]]]").Root(); },
         "Water[0][2]: must lie within 200 units of the centre"},
        {[](JsonEdit j) { j["Water"].SetEmptyObject(); }, "Water: must be an array of areas"},
        {[](JsonEdit j) { j["StartCrossings"] = -1; }, "StartCrossings: must be between 0 and 50, got -1"},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"][0]["Type"] = "Train"; },
         "UpgradeProperties.Upgrades[0].Type: must be \"Locomotive\", \"Line\" or \"Station\""},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"][1]["Text"] = ""; },
         "UpgradeProperties.Upgrades[1].Text: must not be empty"},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"][1].Erase("Icon"); },
         "UpgradeProperties.Upgrades[1].Icon: missing"},
        {[](JsonEdit j) { j["UpgradeProperties"]["Upgrades"][2]["Icon"] = "rocket"; },
         "UpgradeProperties.Upgrades[2].Icon: \"rocket\" names no picture the game has"},
        {[](JsonEdit j) { j.SetEmptyArray(); }, "top level: must be a JSON object"},
    };
    for (const Case& c : cases) {
        // Starting again from the valid level leaves the case's own edit as the only cause of a
        // refusal.
        JsonDocument level = ValidLevel();
        c.edit(level.Edit());
        LevelLoadResult result = LoadLevelFromText(level.Dump(), kFile);
        EXPECT_FALSE(result.Ok()) << c.expected;
        // The file name and ": " are joined to the expected text, so a message has to begin with
        // the full path of the field. Its end is free, which lets a case give only the first part
        // of a long message. Other messages may stand beside it; the count is checked in the tests
        // further down.
        EXPECT_NE(result.ErrorText().find(std::string(kFile) + ": " + c.expected), std::string::npos)
            << "expected: " << c.expected << "\nactual:   " << result.ErrorText();
    }
}

TEST(LevelLoader, ReadsWaterCrossingsAndTheOptionalRewards) {
    JsonDocument level = ValidLevel();
    // Two areas of different sizes, four points and three, show that each outline keeps its own
    // length.
    level.Edit()["Water"] =
        Parsed("[[[-2, -8], [1.5, -8], [0.5, 8], [-3, 8]], [[4, 1], [6, 1], [5, 3]]]").Root();
    level.Edit()["StartCrossings"] = 3;
    // Both optional rewards are pushed behind the three required ones, so they are read back at
    // indexes 3 and 4. The crossing is accepted here because Water was set above.
    level.Edit()["UpgradeProperties"]["Upgrades"].Push() =
        Parsed(R"({"Type": "Carrige", "Icon": "carriage", "Text": "c"})").Root();
    level.Edit()["UpgradeProperties"]["Upgrades"].Push() =
        Parsed(R"({"Type": "Crossing", "Icon": "crossing", "Text": "b"})").Root();
    LevelLoadResult result = LoadLevelFromText(level.Dump(), kFile);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const LevelProperties& p = result.Level->Properties;
    ASSERT_EQ(p.Water.size(), 2u);
    ASSERT_EQ(p.Water[0].size(), 4u);
    // The second point of the first area has a fraction and a negative part, so a swapped x and y
    // or a lost sign would show.
    EXPECT_EQ(p.Water[0][1], (Vec2{1.5f, -8}));
    EXPECT_EQ(p.StartCrossings, 3);
    // Must hold before indexes 3 and 4 are read.
    ASSERT_EQ(result.Level->Upgrades.Upgrades.size(), 5u);
    EXPECT_EQ(result.Level->Upgrades.Upgrades[3].Type, UpgradeType::Carrige);
    EXPECT_EQ(result.Level->Upgrades.Upgrades[4].Type, UpgradeType::Crossing);

    // Without the members: no water, no crossings.
    LevelLoadResult plain = LoadLevelFromText(ValidLevel().Dump(), kFile);
    ASSERT_TRUE(plain.Ok());
    EXPECT_TRUE(plain.Level->Properties.Water.empty());
    // A missing StartCrossings counts as 0 and is no error, unlike the required members, whose
    // absence is reported as "missing".
    EXPECT_EQ(plain.Level->Properties.StartCrossings, 0);
}

TEST(LevelLoader, ReportsEveryProblemOfAFileAtOnce) {
    JsonDocument level = ValidLevel();
    // One fault sits at the top level and one deep in a list, so the loader has to go on checking
    // after the first.
    level.Edit()["StartStations"] = -1;
    level.Edit()["StationsProperties"]["Stations"][1]["Probability"] = -2;
    LevelLoadResult result = LoadLevelFromText(level.Dump(), kFile);
    // Stops here on any other count, since both entries are read below. The messages are expected
    // in this order, the top-level count before the station weight.
    ASSERT_EQ(result.Errors.size(), 2u) << result.ErrorText();
    EXPECT_NE(result.Errors[0].find("StartStations"), std::string::npos);
    EXPECT_NE(result.Errors[1].find("Stations[1].Probability"), std::string::npos);
}

// A fault repeated in many entries gives one message with a count, with
// work and memory bounded by the size of the file, not its square.
TEST(LevelLoader, AFaultRepeatedInManyEntriesIsOneMessageWithACount) {
    // Fills the station list up to a total of count entries, and does not add count new ones. From
    // the three kinds of ValidLevel(), a count of 9 adds six.
    auto kinds = [](JsonEdit j, size_t count, const char* shape) {
        const JsonEdit list = j["StationsProperties"]["Stations"];
        for (size_t n = list.View().Size(); n < count; ++n) {
            const JsonEdit kind = list.Push();
            kind["Shape"] = shape;
            // A valid weight, so the shape is the only fault an added entry can have.
            kind["Probability"] = 1;
        }
    };
    struct Case {
        const char* name;
        // The edits that call kinds capture it, which a plain function pointer cannot hold.
        std::function<void(JsonEdit)> edit;
        const char* expected;
    };
    // In the first case the list has 9 entries, just within the limit, so each is checked: indexes
    // 3 to 8 repeat "circle", which gives one message for index 3 and "5 more". Longer lists are
    // refused by their size alone, and the bad shapes inside them add no further messages.
    const Case cases[] = {
        {"duplicate kinds", [&](JsonEdit j) { kinds(j, 9, "circle"); },
         "StationsProperties.Stations[3].Shape: same shape as StationsProperties.Stations[0] (and 5 more "
         "like it)"},
        {"300 duplicate kinds", [&](JsonEdit j) { kinds(j, 300, "circle"); },
         "StationsProperties.Stations: must list at most 9 station kinds (one per shape), got 300"},
        {"100000 unknown shapes", [&](JsonEdit j) { kinds(j, 100000, "blob"); },
         "StationsProperties.Stations: must list at most 9 station kinds"},
        {"unknown fields",
         [](JsonEdit j) {
             // Each field has a different name but the same fault, so 5000 of them give one named
             // field and a count of 4999.
             for (int i = 0; i < 5000; ++i)
                 j["Extra" + std::to_string(i)] = i;
         },
         ": unknown field (and 4999 more like it)"},
        {"100000 upgrades",
         [](JsonEdit j) {
             // The empty objects lack every member, yet only the size is reported: 100000 added to
             // the three already there make 100003.
             for (int i = 0; i < 100000; ++i)
                 j["UpgradeProperties"]["Upgrades"].Push().SetEmptyObject();
         },
         "UpgradeProperties.Upgrades: must list at most 16 upgrades, got 100003"},
    };
    for (const Case& c : cases) {
        JsonDocument level = ValidLevel();
        c.edit(level.Edit());
        LevelLoadResult result = LoadLevelFromText(level.Dump(), kFile);
        EXPECT_FALSE(result.Ok()) << c.name;
        // Exactly one message is the point of this test; without grouping, the unknown fields
        // alone would give 5000.
        EXPECT_EQ(result.Errors.size(), 1u) << c.name << ": " << result.Errors.size() << " messages";
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos)
            << c.name << "\nexpected: " << c.expected << "\nactual:   " << result.ErrorText().substr(0, 400);
    }
}

TEST(LevelLoader, UnreadableFilesGiveAnErrorInsteadOfALevel) {
    // The text breaks off after a comma, so it is refused as JSON before any field rule is tried.
    LevelLoadResult syntax = LoadLevelFromText("{ \"StartLines\": 2, ", kFile);
    EXPECT_FALSE(syntax.Ok());
    EXPECT_NE(syntax.ErrorText().find(std::string(kFile) + ": JSON: not valid JSON (at byte"),
              std::string::npos)
        << syntax.ErrorText();
    // A number no double holds is named by its member, not thrown.
    LevelLoadResult huge = LoadLevelFromText(R"({"StartLines": 2, "StartStations": 1e400})", kFile);
    EXPECT_FALSE(huge.Ok());
    // The whole text is compared, not just a part. The level also lacks most required members, but
    // none is reported, because a failed parse ends the load before the fields are checked.
    EXPECT_EQ(huge.ErrorText(), std::string(kFile) + ": JSON: StartStations: number out of range");

    // LoadLevel() opens the path itself, unlike the calls above, so a file that cannot be opened
    // is tested here. The message carries the system's reason.
    LevelLoadResult missing = LoadLevel("/nonexistent/cities/Nowhere.json");
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorText(),
              "/nonexistent/cities/Nowhere.json: file: cannot be read (No such file or directory)");
}

} // namespace
} // namespace octo
