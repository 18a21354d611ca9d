/*
 * Pins down the text form of saved games and the consistency check on them. One hand-built game,
 * two stations joined by a line, serves most cases: it is compared with its exact text, written
 * and read back, and spoiled one member at a time to see which fault is reported. Reading and
 * checking are separate steps: FromJson fills records and keeps defaults for absent members, while
 * FindSaveFault judges whether ids, indexes and ranges agree with each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/ProgressRecord.h"
#include "game/save/GameState.h"
#include "game/save/GameStateCheck.h"
#include "platform/json/Json.h"

namespace octo {
namespace {

// Even without a game the text spells out a whole default one, so _isGameSaved, not the presence
// of _savedGame, tells whether there is a game to resume.
constexpr const char* kNoGameSaved =
    R"({"_score":0,"_isGameSaved":false,"_savedGame":{"cameraSize":0.0,"locomotivesMax":0,"stationsUpgrade":0,)"
    R"("clock":{"isDay":false,"cycles":0},"stations":[],"lines":[]}})";

// Two stations joined by one line with a train halfway and a temporary section.
GameState SmallGame() {
    // Each stationId equals its index in stations, and lineType equals the index in lines.
    // FindSaveFault demands both, so anything added here must keep to it, or every case that
    // starts from this game reports the wrong fault.
    GameState g;
    g.cameraSize = 6.5f;
    g.locomotivesMax = 3;
    g.stationsUpgrade = 1;
    g.clock = {true, 8};
    StationState a;
    a.stationId = 0;
    a.stationType = 2;
    a.maxPassengers = 5;
    a.stationTimer = 0.35f;
    a.stationPosition = {-1.5f, 2.0f, 0};
    a.lines = {0};
    a.passengers = {1, 0};
    a.connections = {{1, {{-1.5f, 2.0f, 0}, {0.5f, 2.0f, 0}, {1.0f, 2.5f, 0}}, 0, 0}};
    a.routeConnections = {{1, 0, 2, 0, true, false}};
    StationState b;
    b.stationId = 1;
    b.stationType = 1;
    b.maxPassengers = 8;
    b.stationPosition = {1.0f, 2.5f, 0};
    b.lines = {0};
    // The same three points as in the first station's connection, in reverse order and with
    // Direction 1 instead of 0.
    b.connections = {{0, {{1.0f, 2.5f, 0}, {0.5f, 2.0f, 0}, {-1.5f, 2.0f, 0}}, 0, 1}};
    // Index -1 is the lowest value the check accepts (-1..2), and Temp is true here but false in
    // the first station, so both values get written.
    b.routeConnections = {{0, 0, 5, -1, true, true}};
    g.stations = {a, b};
    LineState line;
    line.lineType = 0;
    line.color = {0.9f, 0.2f, 0.15f, 1};
    line.stations = {0, 1};
    LocomotiveState train;
    train.currentStationId = 0;
    train.nextStationID = 1;
    train.path = {{0.5f, 2.0f, 0}, {1.0f, 2.5f, 0}};
    train.position = {-0.25f, 2.0f, 0};
    train.anchoredPosition = {-0.25f, 2.0f, 0};
    // A turn of 45 degrees about z: sine and cosine of 22.5 degrees, which keeps the quaternion at
    // unit length.
    train.rotation = {0, 0, 0.38268343f, 0.9238795f};
    train.direction = 0;
    train.maxPassengers = 6;
    train.passengers = {1};
    train.stations = {0, 1};
    line.locomotives = {train};
    line.tempSections = {{1, {0, 1}}};
    g.lines = {line};
    return g;
}

TEST(SaveText, NoGameSavedMatchesTheStoredFormByteForByte) {
    EXPECT_EQ(ToJson(ProgressRecord{}), kNoGameSaved);
    ProgressRecord back;
    ASSERT_TRUE(FromJson(kNoGameSaved, back));
    EXPECT_EQ(back._score, 0);
    EXPECT_FALSE(back._isGameSaved);
    EXPECT_EQ(ToJson(back), kNoGameSaved);
}

TEST(SaveText, EveryRecordWritesItsMembersInOrder) {
    // Spelling, order and number form all count. Whole floats keep a decimal (2.0), and 0.35f must
    // appear as 0.35, not widened to a double's 0.3499999940395355. Key case differs between
    // records, as in stationId and StationId.
    const std::string expected =
        R"({"cameraSize":6.5,"locomotivesMax":3,"stationsUpgrade":1,"clock":{"isDay":true,"cycles":8},"stations":[)"
        R"({"stationId":0,"stationType":2,"maxPassengers":5,"stationTimer":0.35,)"
        R"("stationPosition":{"x":-1.5,"y":2.0,"z":0.0},"lines":[0],"passengers":[1,0],)"
        R"("connections":[{"StationId":1,"Path":[{"x":-1.5,"y":2.0,"z":0.0},{"x":0.5,"y":2.0,"z":0.0},)"
        R"({"x":1.0,"y":2.5,"z":0.0}],"LineType":0,"Direction":0}],)"
        R"("routeConnections":[{"StationId":1,"LineType":0,"Route":2,"Index":0,"LineEnding":true,"Temp":false}]},)"
        R"({"stationId":1,"stationType":1,"maxPassengers":8,"stationTimer":0.0,)"
        R"("stationPosition":{"x":1.0,"y":2.5,"z":0.0},"lines":[0],"passengers":[],)"
        R"("connections":[{"StationId":0,"Path":[{"x":1.0,"y":2.5,"z":0.0},{"x":0.5,"y":2.0,"z":0.0},)"
        R"({"x":-1.5,"y":2.0,"z":0.0}],"LineType":0,"Direction":1}],)"
        R"("routeConnections":[{"StationId":0,"LineType":0,"Route":5,"Index":-1,"LineEnding":true,"Temp":true}]}],)"
        R"("lines":[{"lineType":0,"color":{"r":0.9,"g":0.2,"b":0.15,"a":1.0},"stations":[0,1],"locomotives":[)"
        R"({"currentStationId":0,"nextStationID":1,"path":[{"x":0.5,"y":2.0,"z":0.0},{"x":1.0,"y":2.5,"z":0.0}],)"
        R"("position":{"x":-0.25,"y":2.0,"z":0.0},"anchoredPosition":{"x":-0.25,"y":2.0,"z":0.0},)"
        R"("rotation":{"x":0.0,"y":0.0,"z":0.38268343,"w":0.9238795},"direction":0,"maxPassengers":6,)"
        R"("passengers":[1],"stations":[0,1]}],"tempSections":[{"tempStation":1,"tempStations":[0,1]}]}]})";
    EXPECT_EQ(ToJson(SmallGame()), expected);
}

TEST(SaveText, AGameSurvivesWriteAndReadUnchanged) {
    // The comparison covers every float, so it holds only if the text carries enough digits to
    // give back the identical value.
    ProgressRecord saved{417, true, SmallGame()};
    ProgressRecord back;
    ASSERT_TRUE(FromJson(ToJson(saved), back));
    EXPECT_EQ(back, saved);
}

TEST(SaveText, FreshRecordsAndEmptyLists) {
    EXPECT_EQ(ToJson(LocomotiveState{}),
              R"({"currentStationId":0,"nextStationID":-1,"path":[],"position":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("anchoredPosition":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("direction":0,"maxPassengers":0,"passengers":[],"stations":[]})");
    EXPECT_EQ(ToJson(TempSectionState{}), R"({"tempStation":-1,"tempStations":[]})");

    GameState noLines = SmallGame();
    noLines.lines.clear();
    const std::string text = ToJson(noLines);
    // The closing brace ties the match to the game's own list, its last member; a station's
    // "lines" is followed by further members.
    EXPECT_NE(text.find(R"("lines":[]})"), std::string::npos);
    GameState back;
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.stations.size(), 2u);
    EXPECT_TRUE(back.lines.empty());
}

TEST(SaveText, ReadingKeepsDefaultsOfMissingMembers) {
    ProgressRecord p;
    ASSERT_TRUE(FromJson(R"({"_score":12,"_isGameSaved":false})", p));
    EXPECT_EQ(p._score, 12);
    EXPECT_FALSE(p._savedGame.has_value());

    GameState g;
    // Defaults must also reach elements created while reading a list. A zero in place of -1 would
    // be wrong here, because 0 is a valid station id.
    ASSERT_TRUE(FromJson(R"({"lines":[{"locomotives":[{"currentStationId":1}],"tempSections":[{}]}]})", g));
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_EQ(g.lines[0].locomotives[0].nextStationID, -1);
    EXPECT_EQ(g.lines[0].tempSections[0].tempStation, -1);
    EXPECT_EQ(g.lines[0].locomotives[0].rotation, Quat::Identity());
}

TEST(SaveCheck, AConsistentGamePasses) {
    EXPECT_EQ(FindSaveFault(SmallGame()), std::nullopt);
}

TEST(SaveCheck, FaultsNameTheMember) {
    // Each entry breaks a single member, and the expected text gives its path and the bad value.
    // For "line station", pushing 2 onto {0, 1} puts it at index 2, and with two stations only ids
    // 0 and 1 exist. The upper bound 2147483647 is the largest int32_t, so for passenger kinds
    // only negative values can fail.
    const struct {
        const char* what;
        void (*spoil)(GameState&);
        const char* expected;
    } cases[] = {
        {"id out of place", [](GameState& g) { g.stations[1].stationId = 0; },
         "stations[1].stationId 0 does not match its position"},
        {"link to nowhere", [](GameState& g) { g.stations[0].connections[0].StationId = 9; },
         "stations[0].connections[0].StationId 9 is not a station"},
        {"unknown line", [](GameState& g) { g.stations[1].routeConnections[0].LineType = 3; },
         "stations[1].routeConnections[0].LineType 3 is not a line"},
        {"port past TopLeft", [](GameState& g) { g.stations[0].routeConnections[0].Route = 8; },
         "stations[0].routeConnections[0].Route 8 is outside 0..7"},
        {"lane", [](GameState& g) { g.stations[0].routeConnections[0].Index = 3; },
         "stations[0].routeConnections[0].Index 3 is outside -1..2"},
        {"direction", [](GameState& g) { g.stations[0].connections[0].Direction = 2; },
         "stations[0].connections[0].Direction 2 is outside 0..1"},
        {"negative passenger kind", [](GameState& g) { g.stations[0].passengers[1] = -1; },
         "stations[0].passengers[1] -1 is outside 0..2147483647"},
        {"line out of place", [](GameState& g) { g.lines[0].lineType = 1; },
         "lines[0].lineType 1 does not match its position"},
        {"line station", [](GameState& g) { g.lines[0].stations.push_back(2); },
         "lines[0].stations[2] 2 is not a station"},
        {"temp section", [](GameState& g) { g.lines[0].tempSections[0].tempStations = {7}; },
         "lines[0].tempSections[0].tempStations[0] 7 is not a station"},
    };
    for (const auto& c : cases) {
        // A new game for each case, so that an earlier fault cannot be reported in place of the
        // one under test.
        GameState g = SmallGame();
        c.spoil(g);
        EXPECT_EQ(FindSaveFault(g), std::optional<std::string>(c.expected)) << c.what;
    }
}

TEST(SaveCheck, FreshMarkersAreNotFaults) {
    GameState g = SmallGame();
    // -1 is no station's id, but here and in a default TempSectionState it means that none is set,
    // so the check has to let it pass while still refusing ids such as 7 or 9.
    g.lines[0].locomotives[0].nextStationID = -1;
    g.lines[0].tempSections.push_back(TempSectionState{});
    EXPECT_EQ(FindSaveFault(g), std::nullopt);
}

} // namespace
} // namespace octo
