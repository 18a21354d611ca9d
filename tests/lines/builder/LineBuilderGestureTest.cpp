// Building, extending, shortening, looping and clearing lines with a finger
// driven through the engine's input.
#include <gtest/gtest.h>

#include "lines/builder/BuilderWorld.h"
#include "lines/draw/LineEnding.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;
using testing::StationIds;

// Presses, moves and lifts a finger on a five-station map and compares the resulting station
// sequence, end markers and count of announced edits with what the gesture should give. Drag runs
// a gesture through to the lift, while Begin and MoveTo leave the finger down so the builder can
// be inspected in the middle of an edit. A marker's grab point is looked up on the drawn line, so
// a line has to be built before its marker can be dragged. NetworkFaults then checks that
// stations, ports and markers still agree.
const Vec2 kGround{3, 6};

// A(0), B(1), C(2) in a row; D(3) above C; E(4) below A.
struct Row : BuilderWorld {
    explicit Row(int lines = 3) : BuilderWorld(lines) {
        // Ids follow the order of these calls from 0, so the expected strings and At(n) in the
        // tests depend on it.
        AddStation(0, 0);
        AddStation(4, 0);
        AddStation(8, 0);
        AddStation(8, 4);
        AddStation(0, -4);
        Frames(2);
    }
    void BuildABC() { Drag({At(0), At(1), At(2), kGround}); }
};

TEST(LineBuilderBuild, DragThroughStationsReleasedOverGround) {
    Row w;
    w.BuildABC();
    Line& line = w.LineAt(0);
    EXPECT_EQ(StationIds(line), "0 1 2");
    ASSERT_EQ(line.LineEndings().size(), 2u);
    EXPECT_EQ(line.LineEndings()[0]->Station, w.Stations()[0]);
    EXPECT_EQ(line.LineEndings()[0]->Index, 0);
    EXPECT_EQ(line.LineEndings()[1]->Station, w.Stations()[2]);
    // Index is the place in the line's sequence, so three stations put the far marker at 2.
    EXPECT_EQ(line.LineEndings()[1]->Index, 2);
    EXPECT_EQ(w.Built, 1);
    EXPECT_EQ(NetworkFaults(w), "");

    // The next drag takes the next free line.
    w.Drag({w.At(3), w.At(2), kGround});
    EXPECT_EQ(StationIds(w.LineAt(1)), "3 2");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderBuild, NoFreeLineOrNoSecondStationLeavesLinesAsTheyWere) {
    Row w(1);
    w.Drag({w.At(0), kGround});
    EXPECT_EQ(StationIds(w.LineAt(0)), "");
    EXPECT_FALSE(w.LineAt(0).Created());
    EXPECT_EQ(NetworkFaults(w), "");

    w.BuildABC();
    // Taken after the build, so the comparison below measures the refused drag alone.
    const int built = w.Built;
    w.Drag({w.At(3), w.At(4), kGround}); // every line is in use
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2");
    EXPECT_EQ(w.Built, built);
    EXPECT_TRUE(w.Stations()[3]->Lines().empty());
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderExtend, FromEitherEndMarker) {
    Row w;
    w.BuildABC();
    w.Drag({w.Marker(0, 1), w.At(3), kGround});
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    EXPECT_EQ(NetworkFaults(w), "");

    w.Begin(w.Marker(0, 0));
    w.MoveTo(w.At(4));
    // E goes in at the front and shifts the others up by one, yet the dragged end keeps position
    // 0.
    EXPECT_EQ(StationIds(w.LineAt(0)), "4 0 1 2 3");
    EXPECT_EQ(w.Builder().DraggingPosition(), 0) << "the moving end stays first";
    EXPECT_EQ(w.Builder().CurrentDirection(), Direction::Back);
    w.MoveTo({-3, -6});
    w.Release();
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderExtend, InnerStationIsIgnoredAndRestingOnTheMovingEndTakesItOff) {
    Row w;
    w.BuildABC();
    w.Begin(w.Marker(0, 1));
    w.MoveTo({6, 2});
    w.MoveTo(w.At(1)); // inner station
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2");
    // The finger leaves and comes back, so that C is entered afresh before the rest.
    w.MoveTo({6, 2});
    w.MoveTo(w.At(2)); // back onto the moving end
    // At 60 frames a second this is 18 frames plus one, 19 in all, with no pointer sample fed.
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1");
    EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[1]) << "continues from B";
    w.MoveTo({6, 3});
    w.MoveTo(w.At(3));
    w.MoveTo(kGround);
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 3");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderExtend, PushingTheMarkerIntoItsStationAndRestingTakesTheEndOff) {
    // The marker is grabbed just outside its station's rim; with a drag
    // threshold wider than that gap (as on a screen) the finger is over the
    // station before the drag begins, and the rest must still count.
    for (int end : {1, 0}) {
        SCOPED_TRACE(end);
        Row w;
        w.BuildABC();
        w.GetEngine().Input().SetDragThreshold(0.3f);
        const Vec2 grab = w.Marker(0, end);
        const Vec2 station = w.At(end == 1 ? 2 : 0);
        w.Begin(grab);
        // Steps of 0.05 give several samples below the 0.3 threshold; the default step of 0.25
        // would nearly use it up at once.
        w.MoveTo(station, 0.05f);
        w.Rest(0.3);
        EXPECT_EQ(StationIds(w.LineAt(0)), end == 1 ? "0 1" : "1 2");
        w.MoveTo(kGround);
        w.Release();
        // Checked again because leaving for the ground and lifting must not put the removed
        // station back.
        EXPECT_EQ(StationIds(w.LineAt(0)), end == 1 ? "0 1" : "1 2");
        EXPECT_EQ(NetworkFaults(w), "");
    }
}

TEST(LineBuilderLoop, ClosingEndsTheEditAndDraggingTheMarkerOpensIt) {
    Row w;
    w.Begin(w.At(0));
    w.MoveTo(w.At(1));
    w.MoveTo(w.At(3));
    w.MoveTo({4, 3});
    w.MoveTo(w.At(0));
    Line& line = w.LineAt(0);
    // A closed loop lists its first station again at the end: four entries for three links.
    EXPECT_EQ(StationIds(line), "0 1 3 0");
    EXPECT_EQ(w.Built, 1) << "closing ends the edit at once";
    EXPECT_EQ(w.Builder().CurrentLine(), nullptr);
    // The finger is still down after the edit has ended, so this move and the lift must change
    // nothing.
    w.MoveTo(kGround);
    w.Release();
    ASSERT_EQ(line.LineEndings().size(), 1u);
    EXPECT_EQ(line.LineEndings()[0]->Station, w.Stations()[0]);
    EXPECT_EQ(NetworkFaults(w), "");

    w.Begin(w.Marker(0, 0));
    // Pulling the loop's single marker away drops the closing entry, so D becomes the moving end
    // and the line has two ends again.
    w.MoveTo({-2, 2});
    EXPECT_EQ(StationIds(line), "0 1 3");
    EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[3]);
    EXPECT_EQ(w.Builder().CurrentDirection(), Direction::Forward);
    w.Release();
    ASSERT_EQ(line.LineEndings().size(), 2u);
    EXPECT_EQ(line.LineEndings()[0]->Station, w.Stations()[0]);
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderClear, RemoveLineEmptiesALoopAndFreesEveryPort) {
    Row w;
    w.Drag({w.At(0), w.At(1), w.At(3), {4, 3}, w.At(0)});
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 3 0");
    const int built = w.Built;
    w.Builder().RemoveLine(w.LineAt(0));
    EXPECT_EQ(StationIds(w.LineAt(0)), "");
    EXPECT_FALSE(w.LineAt(0).Created());
    EXPECT_EQ(w.Built, built + 1);
    // A stands in the loop twice and holds ports for both the first and the closing link, so
    // clearing has to free the two of them.
    for (const Station* s : w.Stations()) {
        EXPECT_TRUE(s->Handler().Connections().empty());
        EXPECT_TRUE(s->Handler().RouteConnections().empty());
    }
    EXPECT_EQ(NetworkFaults(w), "");
    w.BuildABC(); // free again for a new build
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2");
}

TEST(LineBuilderClear, ClearingOneLineDuringAMarkerDragOfAnotherFinishesThatEditFirst) {
    Row w;
    w.BuildABC();
    // The detour matters: a straight path from D (8,4) to E (0,-4) runs through B at (4,0) and
    // would add it.
    w.Drag({w.At(3), {-2, 4}, w.At(4), {-3, -6}});
    ASSERT_EQ(StationIds(w.LineAt(1)), "3 4");
    const int built = w.Built;
    w.Begin(w.Marker(0, 1));
    w.MoveTo({6, 3});
    w.Builder().RemoveLine(w.LineAt(1)); // the clear button, pressed by another finger
    EXPECT_EQ(StationIds(w.LineAt(1)), "");
    // One announcement comes from the interrupted marker drag and one from the clear.
    EXPECT_EQ(w.Built, built + 2) << "the marker drag is announced too";
    w.MoveTo(kGround);
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderOrder, CounterDropsPerLinkDrawnAndPerLinkRedrawn) {
    Row w;
    // The counter starts one step below zero, which is why the total below is -0.0001 - 0.0002 -
    // 0.0004 = -0.0007.
    EXPECT_FLOAT_EQ(w.Builder().SegmentOrder(), -0.0001f);
    w.BuildABC();
    // Two links drawn (-0.0001 each), then the announced redraw of both (-0.0002 each).
    EXPECT_NEAR(w.Builder().SegmentOrder(), -0.0007f, 1e-6f);
}

TEST(LineBuilderLeftOpen, LongPressOnTheOnlyStationOfANewLineFreesTheLine) {
    Row w;
    w.Begin(w.At(0));
    w.MoveTo({2, 2});
    w.MoveTo(w.At(0));
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "");
    EXPECT_EQ(w.Builder().CurrentLine(), nullptr) << "the edit ends";
    // The edit is announced although it leaves the line empty.
    EXPECT_EQ(w.Built, 1);
    // The same press goes on over B, which must neither revive the ended edit nor start another
    // line.
    w.MoveTo(w.At(1));
    w.MoveTo(kGround);
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "");
    EXPECT_EQ(NetworkFaults(w), "");
}

} // namespace
} // namespace octo
