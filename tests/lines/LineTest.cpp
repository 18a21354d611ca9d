// The rules a line keeps under every edit: no station twice except a loop's
// closing one, trains and end markers listed once, at most two markers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lines/Line.h"
#include "lines/draw/LineEnding.h"
#include "stations/StationWorld.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::StationWorld;

// Stations named by letter: "ABCA" is a loop through A, B and C.
class LineRules : public ::testing::Test {
protected:
    // Four stations in a row at x = 0, 2, 4 and 6, named A to D. The world numbers them from 0 in
    // the order added, which the saved-list test relies on when it reads ids 0, 1, 2 as A, B, C.
    LineRules() {
        for (int i = 0; i < 4; ++i)
            _stations.push_back(&w.AddStation(static_cast<float>(2 * i), 0));
    }

    // Takes only the letters A to D, as the offset from 'A' indexes the list directly. Repeats are
    // kept, so invalid routes can be spelled too, and an empty text gives an empty list.
    std::vector<Station*> Of(const std::string& letters) const {
        std::vector<Station*> out;
        for (char c : letters)
            out.push_back(_stations[static_cast<size_t>(c - 'A')]);
        return out;
    }
    Station& S(char c) const { return *_stations[static_cast<size_t>(c - 'A')]; }
    // The inverse of Of, in route order. A station that is not one of the four adds no letter, so
    // the text then comes out shorter than the route.
    std::string Letters(const Line& line) const {
        std::string out;
        for (const Station* s : line.Stations())
            for (size_t i = 0; i < _stations.size(); ++i)
                if (_stations[i] == s) out += static_cast<char>('A' + i);
        return out;
    }

    StationWorld w;

private:
    std::vector<Station*> _stations;
};

// An edit is either carried out whole or refused with the route unchanged, and its return value
// says which. That is why a refused case has the same text before and after.
TEST_F(LineRules, StationEditsKeepTheRulesOrLeaveTheLineAsItWas) {
    struct Case {
        const char* name;
        std::string before;
        std::function<bool(Line&)> edit;
        bool done;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"a free line takes its first station", "", [&](Line& l) { return l.AppendStation(S('A')); }, true,
         "A"},
        {"a new station at the moving end", "AB", [&](Line& l) { return l.AppendStation(S('C')); }, true,
         "ABC"},
        {"a new station at the first end", "AB", [&](Line& l) { return l.InsertStation(0, S('C')); }, true,
         "CAB"},
        {"a new station into a link", "ABC", [&](Line& l) { return l.InsertStation(1, S('D')); }, true,
         "ADBC"},
        {"the last station again", "AB", [&](Line& l) { return l.AppendStation(S('B')); }, false, "AB"},
        {"a neighbour again inside", "ABC", [&](Line& l) { return l.InsertStation(1, S('B')); }, false,
         "ABC"},
        {"a station twice that closes nothing", "ABC", [&](Line& l) { return l.InsertStation(2, S('A')); },
         false, "ABC"},
        {"the first station appended closes a loop", "ABC", [&](Line& l) { return l.AppendStation(S('A')); },
         true, "ABCA"},
        {"the last station before the first closes it too", "ABC",
         [&](Line& l) { return l.InsertStation(0, S('C')); }, true, "CABC"},
        {"an inner station cannot close a loop", "ABC", [&](Line& l) { return l.AppendStation(S('B')); },
         false, "ABC"},
        {"a loop grows only inside", "ABCA", [&](Line& l) { return l.AppendStation(S('D')); }, false, "ABCA"},
        {"a loop takes a station into a link", "ABCA", [&](Line& l) { return l.InsertStation(3, S('D')); },
         true, "ABCDA"},
        {"position past the end", "AB", [&](Line& l) { return l.InsertStation(3, S('C')); }, false, "AB"},
        {"taking off the closing place opens a loop", "ABCA", [&](Line& l) { return l.RemoveStationAt(3); },
         true, "ABC"},
        {"taking off the first place opens it too", "ABCA", [&](Line& l) { return l.RemoveStationAt(0); },
         true, "BCA"},
        {"an inner station taken off", "ABCD", [&](Line& l) { return l.RemoveStationAt(2); }, true, "ABD"},
        {"a removal that would repeat a station in a row", "ABA",
         [&](Line& l) { return l.RemoveStationAt(1); }, false, "ABA"},
        {"a removal past the end", "AB", [&](Line& l) { return l.RemoveStationAt(2); }, false, "AB"},
        {"a whole list with a station twice", "AB", [&](Line& l) { return l.SetStations(Of("ABAC")); }, false,
         "AB"},
        {"a whole list with a null", "AB",
         [&](Line& l) {
             // Built by hand because letters cannot spell a null. The valid A in front of it must
             // not be taken either: the whole list is refused.
             return l.SetStations({&S('A'), nullptr});
         },
         false, "AB"},
        {"a whole loop", "", [&](Line& l) { return l.SetStations(Of("DCBD")); }, true, "DCBD"},
    };
    for (const Case& c : cases) {
        Line line;
        // The starting route goes through the same rules as the edits, so a case that starts from
        // a forbidden route stops the test here. The empty route must be accepted, as some cases
        // start from a free line.
        ASSERT_TRUE(line.SetStations(Of(c.before))) << c.name;
        EXPECT_EQ(c.edit(line), c.done) << c.name;
        EXPECT_EQ(Letters(line), c.after) << c.name;
        // Equal ends alone do not make a loop: "A" also starts and ends at the same station. Three
        // places are enough here, so the refused removal that leaves "ABA" still expects a loop.
        EXPECT_EQ(line.IsLoop(), c.after.size() >= 3 && c.after.front() == c.after.back()) << c.name;
    }
}

TEST_F(LineRules, TrainsAndEndMarkersAreListedOnce) {
    Line line;
    Locomotive first, second;
    EXPECT_TRUE(line.AddLocomotive(first));
    EXPECT_FALSE(line.AddLocomotive(first)) << "a train is listed once";
    EXPECT_TRUE(line.AddLocomotive(second));
    EXPECT_TRUE(line.RemoveLocomotive(first));
    EXPECT_FALSE(line.RemoveLocomotive(first)) << "not on the line any more";
    EXPECT_EQ(line.Locomotives(), (std::vector<Locomotive*>{&second}));

    LineEnding a, b, c;
    EXPECT_TRUE(line.AddLineEnding(a));
    EXPECT_FALSE(line.AddLineEnding(a)) << "a marker is listed once";
    EXPECT_TRUE(line.AddLineEnding(b));
    EXPECT_FALSE(line.AddLineEnding(c)) << "a line has two ends at most";
    // Taking the markers hands them over in the order they were added and leaves the line with
    // none. The refused third marker must not show up among them.
    EXPECT_EQ(line.TakeLineEndings(), (std::vector<LineEnding*>{&a, &b}));
    EXPECT_TRUE(line.LineEndings().empty());
}

// A record matches when its own station is the same and each of its listed stations is among those
// named; extra names do no harm. Naming B, C and D therefore fits both the "BC" and the "B" record
// of A, and only the earlier one is removed.
TEST_F(LineRules, APendingRemovalIsDroppedOnceWhenAllItsStationsAreNamed) {
    Line line;
    line.AddTempSection(TempSection(&S('A'), Of("BC")));
    line.AddTempSection(TempSection(&S('A'), Of("B")));
    EXPECT_FALSE(line.RemoveTempSection(S('A'), Of("C"))) << "B is not named";
    EXPECT_FALSE(line.RemoveTempSection(S('B'), Of("BC"))) << "another station's record";
    EXPECT_TRUE(line.RemoveTempSection(S('A'), Of("BCD")));
    ASSERT_EQ(line.TempSections().size(), 1u) << "only the first match goes";
    EXPECT_EQ(line.TempSections()[0].tempStations, Of("B"));
}

// Unlike SetStations, which refuses a whole list for one bad entry, loading a saved state skips
// the entry and goes on. Of 0, 1, 1, 2 the second 1 is left out, and 2 is still appended after it,
// giving "ABC". The message names the line type and the station skipped.
TEST_F(LineRules, ASavedListThatBreaksTheRulesIsTakenAsFarAsItKeepsThem) {
    LineState saved;
    saved.lineType = 3;
    saved.stations = {0, 1, 1, 2};
    Line line;
    const std::string error = line.SetState(saved, w.Stations());
    EXPECT_EQ(Letters(line), "ABC");
    EXPECT_NE(error.find("line 3 stations: station 1 cannot stop there again"), std::string::npos) << error;
}

} // namespace
} // namespace octo
