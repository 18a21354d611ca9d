// A saved game against the city it resumes in: each way a save can ask more
// of the city than it has is named, and a save that fits passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "city/SaveLevelCheck.h"
#include "stations/Station.h"

namespace octo {
namespace {

// Three station kinds and four line colours; the save has two stations and
// two lines, well inside them.
LevelProperties SmallCity() {
    LevelProperties level;
    level.StationsProperties.Stations.resize(3);
    level.Lines.resize(4);
    return level;
}

GameState FittingSave() {
    GameState state;
    state.cameraSize = 8;
    for (int32_t i = 0; i < 2; ++i) {
        StationState s;
        s.stationId = i;
        s.stationType = i;
        s.maxPassengers = Station::maxPassengers;
        s.passengers = {2, 0};
        state.stations.push_back(s);
    }
    state.lines.resize(2);
    return state;
}

TEST(SaveLevelCheck, NamesWhatTheCityCannotHold) {
    const struct {
        const char* name;
        std::function<void(GameState&)> edit;
        const char* fault; // empty: the save fits
    } cases[] = {
        {"a fitting save", [](GameState&) {}, ""},
        {"every line the city has", [](GameState& s) { s.lines.resize(4); }, ""},
        {"a line more than the city has", [](GameState& s) { s.lines.resize(5); },
         "the saved game has 5 lines but this city allows 4"},
        {"a view at the ceiling", [](GameState& s) { s.cameraSize = 11; }, ""},
        {"a view wider than the city's", [](GameState& s) { s.cameraSize = 11.5f; },
         "cameraSize 11.5 is wider than this city's view grows (11)"},
        {"a station of a fourth kind", [](GameState& s) { s.stations[1].stationType = 3; },
         "stations[1].stationType 3 is not a station kind of this city"},
        {"a negative kind", [](GameState& s) { s.stations[0].stationType = -1; },
         "stations[0].stationType -1 is not a station kind of this city"},
        {"an upgraded station",
         [](GameState& s) {
             s.stations[0].maxPassengers = Station::maxPassengers + Station::maxPassengersDelta;
         },
         ""},
        {"a capacity beyond the upgrade",
         [](GameState& s) {
             s.stations[0].maxPassengers = Station::maxPassengers + Station::maxPassengersDelta + 1;
         },
         "is not a station's capacity"},
        {"a capacity below a station's", [](GameState& s) { s.stations[1].maxPassengers = 1; },
         "stations[1].maxPassengers 1 is not a station's capacity"},
        {"a passenger for a kind the city lacks",
         [](GameState& s) {
             s.stations[1].passengers = {0, 7};
         },
         "stations[1].passengers holds kind 7 that this city does not have"},
    };
    for (const auto& c : cases) {
        GameState state = FittingSave();
        c.edit(state);
        const std::optional<std::string> fault = FindLevelFault(state, SmallCity(), 11.0f);
        if (std::string(c.fault).empty()) {
            EXPECT_FALSE(fault) << c.name << ": " << fault.value_or("");
        } else {
            ASSERT_TRUE(fault) << c.name;
            EXPECT_NE(fault->find(c.fault), std::string::npos) << c.name << ": " << *fault;
        }
    }
    // Without a camera the view is not checked.
    GameState wide = FittingSave();
    wide.cameraSize = 500;
    EXPECT_FALSE(FindLevelFault(wide, SmallCity(), std::nullopt));
}

} // namespace
} // namespace octo
