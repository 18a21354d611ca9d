// Re-routing a drawn link, pending removals while trains run, the cases the
// rules leave open, and a random run of gestures that must keep the network
// consistent after every edit.
#include <gtest/gtest.h>

#include <random>

#include "lines/builder/BuilderWorld.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/SegmentEventData.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;
using testing::SavedFaults;
using testing::StationIds;

const Vec2 kGround{4, 7};

// A(0) B(1) C(2) D(3) in a row, S(4) below between B and C.
struct Row4 : BuilderWorld {
    Row4() {
        for (float x : {0.0f, 4.0f, 8.0f, 12.0f})
            AddStation(x, 0);
        AddStation(6, -4);
        Frames(2);
        Drag({At(0), At(1), At(2), At(3), kGround});
    }
};

// Four stations at the corners of a square, drawn as one loop: 0 1 2 3 0.
struct SquareLoop : BuilderWorld {
    SquareLoop() {
        AddStation(0, 0);
        AddStation(6, 0);
        AddStation(6, 6);
        AddStation(0, 6);
        Frames(2);
        Drag({At(0), At(1), At(2), At(3), {-2, 3}, At(0)});
    }
};

TEST(LineBuilderSegment, PullingALinkThroughAStationInsertsIt) {
    Row4 w;
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    const int built = w.Built;
    w.Begin(w.Link(0, 1));
    w.MoveTo({6, -2});
    w.MoveTo(w.At(4));
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 4 2 3");
    EXPECT_EQ(w.Builder().DraggingPosition(), 2) << "the drag goes on with S-C";
    EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[4]);
    w.MoveTo({7, -1});
    w.Release();
    EXPECT_EQ(w.Built, built + 1);
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderSegment, RestingOnAStationOfTheLinkTakesItOff) {
    struct Case {
        int link, station;
        const char* after;
        Direction direction; // of the drag after the rest
    };
    const Case cases[] = {
        {1, 2, "0 1 3", Direction::Forward}, // inner: B-D joined, the drag goes on
        {0, 0, "1 2 3", Direction::Back},    // first end: becomes a drag of B's marker
        {2, 3, "0 1 2", Direction::Forward}, // last end: becomes a drag of C's marker
    };
    for (const Case& c : cases) {
        Row4 w;
        w.Begin(w.Link(0, c.link));
        w.MoveTo(w.At(c.station));
        w.Rest(0.3);
        EXPECT_EQ(StationIds(w.LineAt(0)), c.after) << "link " << c.link;
        w.MoveTo({5, 3});
        if (c.station != 2) {
            EXPECT_FALSE(w.Builder().IsSectionDragging()) << "link " << c.link;
            EXPECT_EQ(w.Builder().CurrentDirection(), c.direction) << "link " << c.link;
        } else {
            EXPECT_EQ(w.Builder().DraggingPosition(), 1);
            EXPECT_TRUE(w.Builder().IsSectionDragging());
        }
        w.Release();
        EXPECT_EQ(StationIds(w.LineAt(0)), c.after) << "link " << c.link;
        EXPECT_EQ(NetworkFaults(w), "") << "link " << c.link;
    }
}

TEST(LineBuilderSegment, ReachingAStationOfTheLinkBeforeTheDragBeginsStillCountsTheRest) {
    // Pressed on the link just outside C's rim, the finger is over C before
    // it has moved far enough to start the drag.
    Row4 w;
    w.GetEngine().Input().SetDragThreshold(0.3f);
    w.Begin({7.4f, 0});
    w.MoveTo(w.At(2), 0.05f);
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 3");
    w.MoveTo({5, 3});
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 3");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderSegment, BusyStationIsNotInserted) {
    Row4 w;
    Station& s = *w.Stations()[4];
    Line& filler = w.AddLine();
    for (int r = 0; r < 8; ++r)
        s.Handler().CreateRoute(filler, s, static_cast<Route>(r), 0, false, false);
    w.Begin(w.Link(0, 1));
    w.MoveTo(w.At(4));
    w.MoveTo({7, -1});
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
}

TEST(LineBuilderLeftOpen, SegmentDragOnAPieceOfNoLinkStartsNothing) {
    Row4 w;
    LineRenderer& r = *w.LineAt(0).Renderer();
    PointerEvent pointer;
    pointer.dragging = true;
    SegmentEventData data{-1, &r, &pointer};
    const int built = w.Built;
    r.SegmentBeginDrag.Raise(data);
    r.SegmentDrag.Raise(data);
    r.SegmentEndDrag.Raise(data);
    EXPECT_EQ(w.Built, built);
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderLeftOpen, RestingOnALoopsClosingStationDuringASegmentDragRebuildsTheLoop) {
    SquareLoop w;
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 3 0");
    w.Begin(w.Link(0, 0));
    w.MoveTo(w.At(0));
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "1 2 3 1");
    EXPECT_EQ(w.Builder().CurrentLine(), nullptr) << "the edit ends";
    w.MoveTo({3, -2});
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "1 2 3 1");
    EXPECT_TRUE(w.Stations()[0]->Lines().empty());
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderSegment, TakingOffTheStationBeforeALoopsClosingStationJoinsAlongTheLoop) {
    SquareLoop w;
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 3 0");
    for (int link : {2, 3}) {
        SCOPED_TRACE("link " + std::to_string(link));
        w.Begin(w.Link(0, link));
        w.MoveTo({3, 8});
        w.MoveTo(w.At(3));
        w.Rest(0.3);
        EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 0");
        EXPECT_EQ(w.Builder().DraggingPosition(), 2) << "the drag goes on over C-A";
        EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[2]);
        w.MoveTo({5, 7});
        w.Release();
        EXPECT_EQ(NetworkFaults(w), "");
        w.Drag({w.Link(0, 2), {1, 8}, w.At(3), {-1, 7}}); // put D back for the next case
        ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 3 0");
    }
}

TEST(LineBuilderSegment, TakingAStationOffALoopOfThreeOpensIt) {
    // The line that is left keeps the surviving link's own order, so its
    // recorded directions still read along the line.
    struct Case {
        int link, station;
        const char* after;
    };
    const Case cases[] = {{1, 2, "0 1"}, {0, 1, "2 0"}, {1, 1, "2 0"}};
    for (const Case& c : cases) {
        BuilderWorld w;
        w.AddStation(0, 0);
        w.AddStation(6, 0);
        w.AddStation(3, 5);
        w.Frames(2);
        w.Drag({w.At(0), w.At(1), w.At(2), {-1, 3}, w.At(0)});
        ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 0");
        w.Begin(w.Link(0, c.link));
        w.MoveTo(w.At(c.station));
        w.Rest(0.3);
        EXPECT_EQ(StationIds(w.LineAt(0)), c.after)
            << "link " << c.link << " not a line running twice over one link";
        w.MoveTo({8, 4});
        w.Release();
        EXPECT_EQ(NetworkFaults(w), "") << "link " << c.link << ", station " << c.station;
    }
}

// Trains are stood in for by addresses: the builder only hands them to its hooks.
struct FakeTrains {
    alignas(8) unsigned char storage[8]{};
    Locomotive* train = reinterpret_cast<Locomotive*>(storage);
    bool onWay = false;
    std::vector<std::function<void()>> notices;

    void Attach(LineBuilder& b) {
        b.Trains.onWay = [this](Locomotive&) { return onWay; };
        b.Trains.onWayBetween = [](Locomotive&, StationModel&, StationModel&) { return true; };
        b.Trains.onLineChanged = [this](Locomotive&, std::function<void()> f) {
            notices.push_back(std::move(f));
        };
    }
};

TEST(LineBuilderTrains, RemovedLinkKeepsItsPortsWhileATrainTravelsIt) {
    BuilderWorld w;
    for (float x : {0.0f, 4.0f, 8.0f})
        w.AddStation(x, 0);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), kGround});
    FakeTrains trains;
    trains.Attach(w.Builder());
    Line& line = w.LineAt(0);
    line.AddLocomotive(*trains.train);

    Station& b = *w.Stations()[1];
    Station& c = *w.Stations()[2];
    w.Begin(w.Marker(0, 1));
    w.MoveTo({6, 3});
    w.MoveTo(w.At(2));
    w.Rest(0.3);
    ASSERT_EQ(StationIds(line), "0 1");
    ASSERT_EQ(line.TempSections().size(), 1u);
    EXPECT_EQ(line.TempSections()[0].tempStation, &c);
    EXPECT_EQ(line.TempSections()[0].tempStations, std::vector<Station*>{&b});
    ASSERT_NE(b.Handler().FindRoute(line, c, true), nullptr);
    EXPECT_NE(c.Handler().FindRoute(line, b, true), nullptr);
    w.MoveTo(kGround);
    w.Release();
    EXPECT_NE(b.Handler().FindRoute(line, c, true), nullptr) << "kept until the train arrives";

    ASSERT_FALSE(trains.notices.empty());
    for (auto& notice : trains.notices)
        notice();
    EXPECT_EQ(b.Handler().FindRoute(line, c), nullptr);
    EXPECT_EQ(c.Handler().FindRoute(line, b), nullptr);
    EXPECT_TRUE(line.TempSections().empty());
    line.ClearLocomotives();
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderResume, RestoredLinesAreDrawnWithTheirMarkers) {
    std::vector<StationState> stations;
    LineState saved;
    {
        BuilderWorld w;
        for (float x : {0.0f, 4.0f, 8.0f})
            w.AddStation(x, 0);
        w.Frames(2);
        w.Drag({w.At(0), w.At(1), w.At(2), kGround});
        for (const Station* s : w.Stations())
            stations.push_back(s->GetState());
        saved = w.LineAt(0).GetState();
    }
    BuilderWorld w(0);
    for (float x : {0.0f, 4.0f, 8.0f})
        w.AddStation(x, 0);
    Line& line = w.AddLine();
    ASSERT_EQ(line.SetState(saved, w.Stations()), "");
    std::vector<Line*> lines = w.Lines();
    const std::vector<LineStops*> stops(lines.begin(), lines.end());
    for (size_t i = 0; i < stations.size(); ++i)
        w.Stations()[i]->SetState(stations[i], stops, w.Stations());
    w.Events().LinesChanged.Raise(lines);
    EXPECT_EQ(StationIds(line), "0 1 2");
    EXPECT_EQ(line.Renderer()->DirectSectionCount(), 2u);
    EXPECT_EQ(line.LineEndings().size(), 2u);
    EXPECT_EQ(NetworkFaults(w), "");
    w.Drag({w.Marker(0, 1), {10, 3}, kGround}); // and the restored markers answer
    EXPECT_EQ(StationIds(line), "0 1 2");
    EXPECT_EQ(NetworkFaults(w), "");
}

// Random gestures over a small map; the network must stay consistent after
// each (no station over its line limit, every link with ports at both ends),
// and a game saved with the finger still down holds no line of one station.
TEST(LineBuilderRandom, EveryEditKeepsTheNetworkConsistent) {
    for (unsigned seed : {4u, 7u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BuilderWorld w(5); // more lines than a station may serve
        const Vec2 places[] = {{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}, {2, 8}, {6, 8}};
        for (Vec2 p : places)
            w.AddStation(p.x, p.y);
        w.Frames(2);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // One stand-in train on every line, now between stations, now not;
        // it arrives after every gesture, which must free what was kept for it.
        FakeTrains trains;
        trains.Attach(w.Builder());
        for (Line* l : w.Lines())
            l->AddLocomotive(*trains.train);
        auto ground = [&] {
            return Vec2{static_cast<float>(pick(12)) - 2.5f, -3.0f - static_cast<float>(pick(3))};
        };
        auto via = [&](std::vector<Vec2>& path, Vec2 from) {
            // Leave through the ground between stations so every entry is a fresh one.
            path.push_back(Lerp(from, ground(), 0.5f));
        };

        for (int step = 0; step < 120; ++step) {
            const int kind = pick(10);
            trains.onWay = pick(2) == 0;
            std::string what;
            std::vector<Line*> built;
            for (Line* l : w.Lines())
                if (l->Stations().size() >= 2) built.push_back(l);
            if (kind < 3 || built.empty()) {
                std::vector<Vec2> path{w.At(pick(8))};
                for (int k = pick(4); k >= 0; --k) {
                    via(path, path.back());
                    path.push_back(w.At(pick(8)));
                }
                what = "build";
                w.Begin(path.front());
                for (size_t i = 1; i < path.size(); ++i)
                    w.MoveTo(path[i]);
                if (pick(3) == 0) {
                    // Back onto a station already passed (the moving end, the
                    // start, an inner one) and rest there.
                    const Vec2 again =
                        path[2 * static_cast<size_t>(pick(static_cast<int>(path.size() + 1) / 2))];
                    what += " with a rest";
                    w.MoveTo(ground());
                    w.MoveTo(again);
                    w.Rest(0.3);
                }
                w.MoveTo(ground());
                EXPECT_EQ(SavedFaults(w), "") << "saved mid-gesture at step " << step << " (" << what << ")";
                w.Release();
            } else {
                Line& line = *built[static_cast<size_t>(pick(static_cast<int>(built.size())))];
                const size_t index = static_cast<size_t>(line.LineType());
                const int rest = pick(3) == 0 ? pick(8) : -1;
                if (kind < 6) {
                    const int end = pick(static_cast<int>(line.LineEndings().size()));
                    what = "marker " + std::to_string(end);
                    w.Begin(w.Marker(index, end));
                } else if (kind < 9) {
                    const int link = pick(static_cast<int>(line.Stations().size()) - 1);
                    what = "link " + std::to_string(link);
                    w.Begin(w.Link(index, link));
                } else {
                    what = "clear";
                    w.Builder().RemoveLine(line);
                }
                if (what != "clear") {
                    for (int k = pick(3); k > 0; --k) {
                        w.MoveTo(ground());
                        w.MoveTo(w.At(pick(8)));
                    }
                    if (rest >= 0) {
                        w.MoveTo(ground());
                        w.MoveTo(w.At(rest));
                        w.Rest(0.3);
                    }
                    w.MoveTo(ground());
                    EXPECT_EQ(SavedFaults(w), "")
                        << "saved mid-gesture at step " << step << " (" << what << ")";
                    w.Release();
                }
                what += " of line " + std::to_string(index);
            }
            w.Frames(2);
            while (!trains.notices.empty()) {
                auto notices = std::move(trains.notices);
                trains.notices.clear();
                for (auto& notice : notices)
                    notice();
            }
            const std::string faults = NetworkFaults(w);
            ASSERT_EQ(faults, "") << "after step " << step << " (" << what << ")";
        }
    }
}

} // namespace
} // namespace octo
