// Gestures the builder must refuse without breaking the network: a station at
// its line limit, a rest on the far end of the line being extended, a join
// that finds no free pair of ports; and what the player sees of a refusal and
// of a rest that takes a station off.
#include <gtest/gtest.h>

#include <algorithm>

#include "lines/builder/BuilderWorld.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;
using testing::StationIds;

// Fills every lane of a port with entries of a line that is drawn nowhere.
void Fill(Station& s, Line& filler, Route port, std::initializer_list<int32_t> lanes) {
    for (int32_t lane : lanes)
        s.Handler().CreateRoute(filler, s, port, lane, false, false);
}
void Unfill(Station& s, Line& filler) {
    s.Handler().ClearRouteConnections(filler, s, false);
}

TEST(LineBuilderRefusals, AStationNeverServesMoreThanThreeLines) {
    BuilderWorld w(6);
    const Station& hub = w.AddStation(0, 0);
    for (Vec2 p : {Vec2{-4, 0}, Vec2{0, 4}, Vec2{4, 4}, Vec2{4, -2}, Vec2{3, -6}})
        w.AddStation(p.x, p.y);
    w.Frames(2);
    const Vec2 ground{-6, -6};
    for (int i = 1; i <= 3; ++i)
        w.Drag({w.At(i), w.At(0), ground});
    ASSERT_EQ(hub.Lines().size(), 3u);

    // The hub still has free ports towards 4 and 5, so only its limit refuses.
    w.Drag({w.At(0), w.At(4), ground}); // a fourth line out of the hub
    EXPECT_EQ(StationIds(w.LineAt(3)), "");
    w.Drag({w.At(4), w.At(0), ground}); // a fourth line into the hub
    EXPECT_EQ(StationIds(w.LineAt(3)), "");
    w.Drag({w.At(5), w.At(0), ground}); // and a fifth
    EXPECT_EQ(hub.Lines().size(), 3u);
    EXPECT_EQ(NetworkFaults(w), "");
}

// The limit counts the lines a station serves: closing a loop of one of its
// three lines at it adds no line, and is made.
TEST(LineBuilderRefusals, AStationWithThreeLinesTakesTheClosingLinkOfOneOfThem) {
    BuilderWorld w;
    const Station& hub = w.AddStation(0, 0);
    for (Vec2 p : {Vec2{4, 0}, Vec2{4, 4}, Vec2{-4, 0}, Vec2{0, -4}})
        w.AddStation(p.x, p.y);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), {7, 5}});
    w.Drag({w.At(3), w.At(0), {-2, 3}});
    w.Drag({w.At(4), w.At(0), {-3, -3}});
    ASSERT_EQ(hub.Lines().size(), 3u);
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2");

    w.Begin(w.Marker(0, 1));
    w.MoveTo({3, 5});
    w.MoveTo(w.At(0));
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 0");
    EXPECT_EQ(hub.Lines().size(), 3u);
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderRefusals, RestingOnTheBusyFarEndLeavesTheMovingEndInPlace) {
    BuilderWorld w;
    Station& a = w.AddStation(0, 0);
    w.AddStation(4, 0);
    w.AddStation(8, 0);
    w.AddStation(8, 4);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), w.At(3), {10, 6}});
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    // Every port of A holds a link's entry, so the line cannot close onto it
    // (its end marker there would make way for a link).
    Line& filler = w.AddLine();
    for (int32_t r = 0; r < kRouteCount; ++r) {
        const auto& ports = a.Handler().RouteConnections();
        if (std::none_of(ports.begin(), ports.end(),
                         [&](const auto& rc) { return ToInt(rc->Route) == r && !rc->LineEnding; }))
            Fill(a, filler, static_cast<Route>(r), {0});
    }
    ASSERT_TRUE(a.Handler().Busy());

    w.Begin(w.Marker(0, 1));
    w.MoveTo({4, 4});
    w.MoveTo(w.At(0));
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[3]) << "the moving end stays at D";
    w.MoveTo({4, 6});
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2 3");
    Unfill(a, filler);
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderRefusals, AStationStaysOnTheLinkWhenItsNeighboursCannotBeJoined) {
    BuilderWorld w;
    Station& a = w.AddStation(0, 0);
    w.AddStation(4, 0);
    w.AddStation(8, 0);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), {10, 4}});
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1 2");
    // A reaches C only through Right, whose other two lanes are taken.
    Line& filler = w.AddLine();
    Fill(a, filler, Route::Right, {1, 2});

    w.Begin(w.Link(0, 0));
    w.MoveTo({2, 2});
    w.MoveTo(w.At(1));
    w.Rest(0.3);
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 1 2") << "the join is refused, B stays";
    EXPECT_TRUE(w.Builder().IsSectionDragging()) << "the drag goes on";
    w.MoveTo({2, 3});
    w.Release();
    Unfill(a, filler);
    EXPECT_EQ(NetworkFaults(w), "");

    // With a free lane the same rest takes B off.
    w.Begin(w.Link(0, 0));
    w.MoveTo({2, 2});
    w.MoveTo(w.At(1));
    w.Rest(0.3);
    w.MoveTo({5, 3});
    w.Release();
    EXPECT_EQ(StationIds(w.LineAt(0)), "0 2");
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineBuilderFeedback, ARefusedGestureShakesTheStationUnderTheFinger) {
    BuilderWorld w(1);
    const Station& a = w.AddStation(0, 0);
    w.AddStation(4, 0);
    const Station& c = w.AddStation(8, 4);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), {6, -3}});
    ASSERT_EQ(StationIds(w.LineAt(0)), "0 1");
    EXPECT_FALSE(c.IsShaking());
    w.Begin(w.At(2)); // every line is in use
    w.MoveTo({8, 6});
    EXPECT_TRUE(c.IsShaking());
    w.Release();
    w.Rest(0.4);
    EXPECT_FALSE(c.IsShaking()) << "a short answer";
    EXPECT_EQ(c.Body->LocalPosition().x, 0.0f) << "back in place";
    EXPECT_FALSE(a.IsShaking());
}

// What the finger is shown is what the release does. Q's west port holds
// line 0's end marker; line 1's marker at Q is dragged to W due west of Q:
// the link shown to W is made (the marker makes way). W serving three lines
// already: the link is refused with a shake on the way, and the release
// makes nothing.
TEST(LineBuilderFeedback, AnExtensionShownIsMadeAndARefusedOneShakes) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "W serves three lines" : "W is free");
        BuilderWorld w(5);
        const Station& q = w.AddStation(0, 0);
        w.AddStation(4, 0);
        w.AddStation(0, 4);
        const Station& west = w.AddStation(-4, 0);
        for (Vec2 p : {Vec2{-4, 4}, Vec2{-8, 0}, Vec2{-4, -4}})
            w.AddStation(p.x, p.y);
        w.Frames(2);
        w.Drag({w.At(0), w.At(1), {6, -3}}); // line 0: Q-E, its marker at Q points west
        w.Drag({w.At(2), w.At(0), {2, -3}}); // line 1: N-Q
        if (full)
            for (int i : {4, 5, 6})
                w.Drag({w.At(i), w.At(3), {-6, -2}});
        ASSERT_EQ(StationIds(w.LineAt(1)), "2 0");
        ASSERT_EQ(west.Lines().size(), full ? 3u : 0u);

        w.Begin(w.Marker(1, 1));
        w.MoveTo({-1, -1});
        w.MoveTo(w.At(3));
        EXPECT_EQ(west.IsShaking(), full);
        w.MoveTo(w.At(3) + Vec2{0.2f, -0.2f});
        w.Release();
        EXPECT_EQ(StationIds(w.LineAt(1)), full ? "2 0" : "2 0 3");
        EXPECT_EQ(NetworkFaults(w), "");
        (void)q;
    }
}

TEST(LineBuilderFeedback, ALinkTakenOffByARestGoesAtOnceNotAtRelease) {
    BuilderWorld w;
    for (float x : {0.0f, 4.0f, 8.0f})
        w.AddStation(x, 0);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), {10, 3}});
    const Line& line = w.LineAt(0);
    ASSERT_EQ(StationIds(line), "0 1 2");
    w.Begin(w.Marker(0, 1));
    w.MoveTo({6, 3});
    w.MoveTo(w.At(2));
    w.Rest(0.3);
    ASSERT_EQ(StationIds(line), "0 1");
    EXPECT_EQ(line.Renderer()->DirectSectionCount(), 1u);
    EXPECT_EQ(line.Renderer()->DragSectionCount(), 0u) << "no line from B to the finger still on C";
    w.Rest(0.1);
    EXPECT_EQ(line.Renderer()->DragSectionCount(), 0u);
    w.MoveTo({6, 3}); // off C: the line follows the finger again
    EXPECT_EQ(line.Renderer()->DragSectionCount(), 1u);
    w.Release();
    EXPECT_EQ(NetworkFaults(w), "");
}

} // namespace
} // namespace octo
