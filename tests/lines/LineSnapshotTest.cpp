// A cleared line put back from its snapshot: the stations' books come back
// entry for entry and every network rule holds; a network changed since so
// that the line no longer fits refuses, naming why, and is left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "lines/LineSnapshot.h"
#include "lines/builder/BuilderWorld.h"
#include "stations/StationIndex.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;
using testing::SavedFaults;
using testing::StationIds;

// Every station's lines, links and ports, each list in one order: a line put
// back lists its entries after those of lines made since.
std::vector<StationState> Books(const BuilderWorld& w) {
    std::vector<StationState> out;
    for (const Station* s : w.Stations()) {
        StationState state = s->GetState();
        std::sort(state.lines.begin(), state.lines.end());
        std::sort(state.connections.begin(), state.connections.end(), [](const auto& a, const auto& b) {
            return std::tie(a.LineType, a.StationId, a.Direction) <
                   std::tie(b.LineType, b.StationId, b.Direction);
        });
        std::sort(state.routeConnections.begin(), state.routeConnections.end(),
                  [](const auto& a, const auto& b) {
                      return std::tie(a.LineType, a.StationId, a.Route, a.Index, a.LineEnding, a.Temp) <
                             std::tie(b.LineType, b.StationId, b.Route, b.Index, b.LineEnding, b.Temp);
                  });
        out.push_back(std::move(state));
    }
    return out;
}

// Clears `line` and puts it back at once; the fault found, if any.
std::optional<std::string> ClearAndRestore(BuilderWorld& w, Line& line) {
    const LineSnapshot snapshot = TakeSnapshot(line);
    w.Builder().RemoveLine(line);
    const StationIndex stations(w.Stations());
    if (auto fault = FindRestoreFault(snapshot, line, stations, w.Builder().Crossings)) return fault;
    RestoreSnapshot(snapshot, line, stations);
    w.Builder().RedrawRestoredLine(line);
    w.Events().LinesChanged.Raise(w.Lines());
    return std::nullopt;
}

// A(0) B(1) C(2) in a row, D(3) above B, E(4) above C, F(5) below A.
struct Map : BuilderWorld {
    // A point of open ground just beside a station, where a drag from it ends.
    Vec2 Off(int station) const { return At(station) + Vec2{1.5f, 2.5f}; }
    explicit Map(int lines = 4) : BuilderWorld(lines) {
        AddStation(0, 0);
        AddStation(4, 0);
        AddStation(8, 0);
        AddStation(4, 4);
        AddStation(8, 4);
        AddStation(0, -4);
        Frames(2);
    }
};

TEST(LineSnapshot, ALinePutBackHasItsBooksEntryForEntry) {
    struct Case {
        const char* what;
        std::function<void(Map&)> build; // line 0 is the one cleared
    };
    const Case cases[] = {
        {"a line of three",
         [](Map& w) {
             w.Drag({w.At(0), w.At(1), w.At(2), w.Off(2)});
         }},
        {"a loop",
         [](Map& w) {
             w.Drag({w.At(0), w.At(1), w.At(3), w.At(0), w.Off(0)});
         }},
        {"a line sharing stations and a port with another",
         [](Map& w) {
             w.Drag({w.At(0), w.At(1), w.At(2), w.Off(2)});
             w.Drag({w.At(5), w.At(0), w.At(1), w.At(3), w.Off(3)});
         }},
        {"a line whose link took another line's marker port",
         [](Map& w) {
             w.Drag({w.At(3), w.At(1), w.Off(1)});
             w.Drag({w.At(4), w.At(2), w.Off(2)});
             w.Drag({w.Marker(0, 1), w.At(2), w.Off(2)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map w;
        c.build(w);
        Line& line = w.LineAt(0);
        const std::string ids = StationIds(line);
        const std::vector<StationState> before = Books(w);
        ASSERT_EQ(NetworkFaults(w), "");

        EXPECT_EQ(ClearAndRestore(w, line), std::nullopt);
        EXPECT_EQ(StationIds(line), ids);
        EXPECT_EQ(Books(w), before);
        EXPECT_EQ(line.LineEndings().size(), line.Stations().front() == line.Stations().back() ? 1u : 2u);
        EXPECT_EQ(NetworkFaults(w), "");
        EXPECT_EQ(SavedFaults(w), "");
    }
}

TEST(LineSnapshot, ANetworkThatChangedSinceRefusesAndStaysAsItIs) {
    struct Case {
        const char* what;
        std::function<void(Map&)> meanwhile; // after line 1 ("B C") was cleared
        std::function<StationIndex(Map&)> stations;
        const char* fault;
    };
    auto all = [](Map& w) { return StationIndex(w.Stations()); };
    const Case cases[] = {
        {"its colour drawn again",
         [](Map& w) {
             w.Drag({w.At(0), w.At(5), w.Off(5)});
         },
         all, "its colour is in use by a line drawn since"},
        {"a station gone", [](Map&) {},
         [](Map& w) {
             std::vector<Station*> left = w.Stations();
             left.erase(left.begin() + 2);
             return StationIndex(left);
         },
         "one of its stations is gone"},
        {"a station serving three lines",
         [](Map& w) {
             w.Drag({w.Marker(0, 1), w.At(2), w.Off(2)});
             w.Drag({w.Marker(2, 1), w.At(2), w.Off(2)});
         },
         all, "a station of it serves three lines now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map w;
        w.Drag({w.At(0), w.At(1), w.Off(1)}); // line 0: A B
        w.Drag({w.At(1), w.At(2), w.Off(2)}); // line 1: B C, the one cleared
        w.Drag({w.At(3), w.At(4), w.Off(4)}); // line 2: D E
        w.Drag({w.At(5), w.At(2), w.Off(2)}); // line 3: F C
        ASSERT_EQ(StationIds(w.LineAt(3)), "5 2");
        Line& line = w.LineAt(1);
        ASSERT_EQ(StationIds(line), "1 2");
        const LineSnapshot snapshot = TakeSnapshot(line);
        w.Builder().RemoveLine(line);
        c.meanwhile(w);
        const std::vector<StationState> before = Books(w);
        const std::string ids = StationIds(line);

        EXPECT_EQ(FindRestoreFault(snapshot, line, c.stations(w), w.Builder().Crossings),
                  std::optional<std::string>(c.fault));
        EXPECT_EQ(Books(w), before);
        EXPECT_EQ(StationIds(line), ids);
        EXPECT_EQ(NetworkFaults(w), "");
    }
}

// Another line took the lane the link ran in: the link comes back beside it,
// in the first lane free at both ends, as a link drawn now would.
TEST(LineSnapshot, ALaneTakenSinceGivesTheLinkTheNextFreeLane) {
    Map w;
    w.Drag({w.At(0), w.At(1), w.Off(1)}); // line 0: A B
    w.Drag({w.At(1), w.At(2), w.Off(2)}); // line 1: B C, the one cleared
    Line& line = w.LineAt(1);
    const LineSnapshot snapshot = TakeSnapshot(line);
    w.Builder().RemoveLine(line);
    w.Drag({w.Marker(0, 1), w.At(2), w.Off(2)});
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2");
    const StationIndex stations(w.Stations());
    ASSERT_EQ(FindRestoreFault(snapshot, line, stations, w.Builder().Crossings), std::nullopt);

    RestoreSnapshot(snapshot, line, stations);
    w.Builder().RedrawRestoredLine(line);
    w.Events().LinesChanged.Raise(w.Lines());
    EXPECT_EQ(StationIds(line), "1 2");
    EXPECT_EQ(NetworkFaults(w), "");
    auto lane = [&](const Line& l, int from, int to) {
        const RouteConnection* entry = w.Stations()[from]->Handler().FindRoute(l, *w.Stations()[to], false);
        return entry ? entry->Index : -2;
    };
    EXPECT_NE(lane(line, 1, 2), lane(w.LineAt(0), 1, 2));
    EXPECT_EQ(lane(line, 1, 2), lane(line, 2, 1)) << "one lane at both ends";
}

TEST(LineSnapshot, CrossingsTheLineHeldMustStillBeInStock) {
    for (const int left : {1, 0}) {
        SCOPED_TRACE(left);
        Map w;
        // A strip of water between A and B.
        const Water water{{{1.5f, -1}, {2.5f, -1}, {2.5f, 1}, {1.5f, 1}}};
        int stock = 1;
        w.Builder().Crossings = {&water, [&stock] { return stock; }};
        w.Drag({w.At(0), w.At(1), w.Off(1)});
        ASSERT_EQ(StationIds(w.LineAt(0)), "0 1");
        stock = 0; // the link holds it
        Line& line = w.LineAt(0);
        const LineSnapshot snapshot = TakeSnapshot(line);
        w.Builder().RemoveLine(line);
        stock = left; // given back by the clear, or spent elsewhere since
        const auto fault =
            FindRestoreFault(snapshot, line, StationIndex(w.Stations()), w.Builder().Crossings);
        if (left == 1)
            EXPECT_EQ(fault, std::nullopt);
        else
            EXPECT_EQ(fault, std::optional<std::string>("the crossings it needs are used by other links"));
    }
}

} // namespace
} // namespace octo
