/*
 * Checks how a line's renderer keeps its drawn links, the previews shown during a drag and the end
 * markers, and how it reuses their pieces. Ports are recorded in the station handlers before a
 * link is first drawn, since the renderer takes its runs from them. Direct sections hold the
 * line's links by index, temporary ones hold preview halves and old ways still in use, and the
 * drag layer holds a single run to the finger. Most tests share a fixture with two links already
 * drawn; the colour and marker tests build their own world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawWorld.h"
#include "game/pools/Pool.h"
#include "lines/draw/Corner.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/Segment.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {
namespace {

using testing::DrawWorld;
using testing::Near;
using testing::PortDirection;

// True only if every sprite has exactly this colour and every collider is enabled or disabled as
// asked.
bool ColouredAs(const Section& s, Rgba color, bool touchable) {
    for (const Segment* p : s.Segments) {
        for (const SpriteRenderer* sprite : p->Sprites)
            if (sprite->Color() != color) return false;
        if (p->collider->Enabled() != touchable) return false;
    }
    // A section without pieces fails, so a link that was never drawn cannot pass for a correctly
    // coloured one.
    return !s.Segments.empty();
}

// Where a section's run ends: the second bar starts there when the run bends.
Vec2 FarEnd(const Section& s) {
    // Three pieces mean a bent run, and the piece at index 1 has its origin at the far end.
    if (s.Segments.size() == 3) return s.Segments[1]->GetObject().Position().XY();
    // A straight run is one bar, whose local point (1, 0, 0) is its far end once position,
    // rotation and scale are applied.
    return s.Segments.at(0)->GetObject().TransformPoint({1, 0, 0}).XY();
}

// Compares with a tolerance, because the expected colours are reached through float arithmetic.
bool Close(Rgba a, Rgba b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// A three-station line A - B - C with both links drawn.
class Renderer : public ::testing::Test {
protected:
    // The stations already exist here, as member initialisers run before this body. Both ends of
    // each link get their ports before SetSection draws it.
    Renderer() {
        w.line.SetStations({&a, &b, &c});
        w.Link(a, b);
        w.Link(b, c);
        w.renderer->SetSection(a, b, 0, -1);
        w.renderer->SetSection(b, c, 1, -2);
    }
    LineRenderer& R() { return *w.renderer; }

    // Must stay declared before the stations, which are created in it and refer to it.
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 0);
    Station& c = w.AddStation(6, 2);
};

TEST_F(Renderer, SecondDrawingOfALinkIsIgnoredAndDoesNotShiftTheLayer) {
    // The pairs are given in reverse order and with index 0: a link counts as drawn whichever
    // station is named first, and the index must not move it.
    R().SetSection(b, a, 0, -5);
    R().SetSection(c, b, 0, -5);
    ASSERT_EQ(R().DirectSectionCount(), 2u);
    EXPECT_TRUE(R().DirectSection(0).ContainsStations(a, b));
    EXPECT_TRUE(R().DirectSection(1).ContainsStations(b, c));
    // Still the depth from the fixture, not the -5 of the repeated call.
    EXPECT_FLOAT_EQ(R().DirectSection(0).Segments[0]->GetObject().Position().z, -1);

    // A new link goes exactly where it is asked to.
    Station& d = w.AddStation(0, 4);
    w.Link(d, a);
    // Inserting at 0 moves A-B to 1 and B-C to 2.
    R().SetSection(d, a, 0, -3);
    ASSERT_EQ(R().DirectSectionCount(), 3u);
    EXPECT_TRUE(R().DirectSection(0).ContainsStations(d, a));
    EXPECT_TRUE(R().DirectSection(2).ContainsStations(b, c));
    // The index looked up from a piece follows its section after the insertion.
    EXPECT_EQ(R().GetSegmentIndex(*R().DirectSection(2).Segments[0]), 2);

    // Unlike SetSection, this redraws an existing link in place: the count stays at 3 and the new
    // depth takes effect.
    R().UpdateSection(b, c, 2, -9);
    ASSERT_EQ(R().DirectSectionCount(), 3u);
    for (const Segment* p : R().DirectSection(2).Segments)
        EXPECT_FLOAT_EQ(p->GetObject().Position().z, -9);
}

TEST_F(Renderer, SegmentDragPreviewsPaleOldLinkAndTwoUntouchableHalves) {
    const Vec3 finger{2, 3, 0};
    // Each end gets a port towards the finger, with the station at the other end of the split link
    // as the last argument.
    a.Handler().SetRouteToPosition(w.line, finger, &b);
    b.Handler().SetRouteToPosition(w.line, finger, &a);
    R().SetDragSection(a, b, finger, 0, -4);

    EXPECT_TRUE(ColouredAs(R().DirectSection(0), R().TempColor(), true)) << "old link pale, still touchable";
    EXPECT_TRUE(ColouredAs(R().DirectSection(1), w.line.Color(), true));
    ASSERT_EQ(R().TempSectionCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Section& half = R().TempSection(i);
        // A half ends at the finger, so it has no second station, and -1 marks it as belonging to
        // no link of the line.
        EXPECT_EQ(half.Index, -1);
        EXPECT_EQ(half.station2, nullptr);
        EXPECT_TRUE(ColouredAs(half, w.line.Color(), false));
        EXPECT_TRUE(Near(FarEnd(half), finger.XY())) << "each half reaches the finger";
        for (const Segment* p : half.Segments)
            EXPECT_FLOAT_EQ(p->GetObject().Position().z, -4);
    }
    EXPECT_EQ(R().TempSection(0).station1, &a);
    EXPECT_EQ(R().TempSection(1).station1, &b);

    // The next drag event replaces the preview rather than adding to it.
    R().SetDragSection(a, b, {2, 3.5f, 0}, 0, -5);
    EXPECT_EQ(R().TempSectionCount(), 2u);

    // Removes the halves, whose index is -1, and gives the old link its full colour back.
    R().ClearTempSegments(-1);
    EXPECT_EQ(R().TempSectionCount(), 0u);
    EXPECT_TRUE(ColouredAs(R().DirectSection(0), w.line.Color(), true));
}

TEST_F(Renderer, OldWaysForTrainsOutliveTheEndOfAPreview) {
    // The link A-B is being replaced; a train still runs on its old way.
    a.Handler().SetTempRouteConnection(w.line, b);
    // Both ends set their connection aside, so the old way can be found from either station.
    b.Handler().SetTempRouteConnection(w.line, a);
    R().SetTempSection(a, b);
    R().SetTempSection(b, a);
    // Asking for the same way from the other end adds nothing.
    ASSERT_EQ(R().TempSectionCount(), 1u);
    EXPECT_TRUE(ColouredAs(R().TempSection(0), R().TempColor(), false));
    // The old way keeps its link's index, which tells it apart from preview halves with -1.
    EXPECT_EQ(R().TempSection(0).Index, 0);

    const Vec3 finger{5, 3, 0};
    b.Handler().SetRouteToPosition(w.line, finger, &c);
    c.Handler().SetRouteToPosition(w.line, finger, &b);
    R().SetDragSection(b, c, finger, 1, -6);
    // One old way plus the two halves of the new preview.
    EXPECT_EQ(R().TempSectionCount(), 3u);
    R().ClearTempSegments(-1);
    ASSERT_EQ(R().TempSectionCount(), 1u);
    EXPECT_TRUE(R().TempSection(0).ContainsStations(a, b));

    // A pair with no old way still restores the direct layer's colour.
    R().DirectSection(1).Segments[0]->SetColor(R().TempColor(), false);
    R().ClearTempSection(a, c);
    EXPECT_EQ(R().TempSectionCount(), 1u);
    EXPECT_TRUE(ColouredAs(R().DirectSection(1), w.line.Color(), true));

    // Named in the opposite order to its creation, the pair is still found.
    R().ClearTempSection(b, a);
    EXPECT_EQ(R().TempSectionCount(), 0u);
}

TEST_F(Renderer, DragLayerHoldsOneSectionToTheFinger) {
    Station& d = w.AddStation(-4, 4);
    // The finger moves to three places around D, and each event must replace the previous run
    // instead of adding one.
    for (Vec3 finger : {Vec3{-2, 5, 0}, Vec3{-3, 6, 0}, Vec3{-6, 5, 0}}) {
        d.Handler().SetRouteToPosition(w.line, finger, nullptr);
        R().SetDragSection(d, finger, -7);
        ASSERT_EQ(R().DragSectionCount(), 1u);
        const Section& s = R().DragSection(0);
        EXPECT_TRUE(ColouredAs(s, w.line.Color(), true));
        EXPECT_EQ(s.station2, nullptr);
        EXPECT_TRUE(Near(FarEnd(s), finger.XY()));
    }
    R().ResetDragLine();
    EXPECT_EQ(R().DragSectionCount(), 0u);
}

TEST_F(Renderer, RedrawingOnlyCyclesPiecesThroughThePools) {
    // One round of everything a drag redraws: a split link, an updated link and a run to the
    // finger. The finger's height cycles through five values from 2.0 to 2.4, so the runs differ
    // between rounds.
    auto drawAll = [&](int i) {
        const Vec3 finger{2, 2.0f + 0.1f * static_cast<float>(i % 5), 0};
        a.Handler().SetRouteToPosition(w.line, finger, &b);
        b.Handler().SetRouteToPosition(w.line, finger, &a);
        R().SetDragSection(a, b, finger, 0, -1);
        R().UpdateSection(b, c, 1, -1);
        c.Handler().SetRouteToPosition(w.line, {9, 5, 0}, nullptr);
        R().SetDragSection(c, {9, 5, 0}, -1);
    };
    // Two rounds fill the pools before the counts are taken: the second already has to replace
    // what the first drew.
    drawAll(0);
    drawAll(1);
    const size_t segments = R().SegmentsPool()->CreatedCount();
    const size_t corners = R().CornersPool()->CreatedCount();
    const size_t children = R().GetObject().ChildCount();
    for (int i = 2; i < 40; ++i)
        drawAll(i);
    // After 38 more rounds no piece has been created and no child added, so each redraw returned
    // as many pieces as it took.
    EXPECT_EQ(R().SegmentsPool()->CreatedCount(), segments);
    EXPECT_EQ(R().CornersPool()->CreatedCount(), corners);
    EXPECT_EQ(R().GetObject().ChildCount(), children);
}

// Brightness stays and alpha becomes 1: blue (0, 0, 0.8, 0.3) turns into (0.4, 0.4, 0.8, 1). Grey
// has no saturation to halve and is unchanged.
TEST(RendererColour, TempColorHalvesTheSaturation) {
    const struct {
        Rgba color, expected;
    } cases[] = {
        {{1, 0, 0, 1}, {1, 0.5f, 0.5f, 1}},
        {{0, 0, 0.8f, 0.3f}, {0.4f, 0.4f, 0.8f, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
    };
    DrawWorld w;
    for (const auto& c : cases) {
        w.line.SetColor(c.color);
        const Rgba got = w.renderer->TempColor();
        EXPECT_TRUE(Close(got, c.expected)) << got.r << " " << got.g << " " << got.b << " " << got.a;
    }
}

// The marker's port is opposite the line's first port at the station, so a
// chosen link port gives a known marker port.
TEST(LineEndings, MarkerPointsOutThroughItsPortWithAnAbsoluteRotation) {
    DrawWorld w;
    Station& s = w.AddStation(2, 3);
    Station& other = w.AddStation(20, 20);
    LineEnding* previous = nullptr;
    for (int32_t linkPort = 0; linkPort < kRouteCount; ++linkPort) {
        // Four steps of 45 degrees make a half turn, so a link at port 1 expects its marker at
        // port 5.
        const Route markerPort = RouteFromIndex(linkPort + 4);
        SCOPED_TRACE(::testing::Message() << "marker port " << ToInt(markerPort));
        // Old connections and the old marker port go first, so that the link made below is the
        // line's first at this station and decides the marker's port.
        s.Handler().ClearAllConnections(w.line);
        s.Handler().ClearLineEnding(w.line);
        s.Handler().CreateRoute(w.line, other, RouteFromIndex(linkPort), 0, false, false);
        // Handed back before the next request, so the pool has an idle marker to give out again.
        if (previous) previous->Return();

        LineEnding& m = w.renderer->CreateLineEnding(w.line, s, 3, -8);
        if (previous) {
            EXPECT_EQ(&m, previous) << "the idle marker is used again";
        }
        previous = &m;
        const Object& o = m.GetObject();
        // Port 2 gives 2 * -45 - 180 = -270 degrees.
        const float expected = static_cast<float>(ToInt(markerPort)) * -45.0f - 180.0f;
        // The remainder folds whole turns away, so a reading of 90 matches an expected -270: they
        // differ by 360, which leaves 0.
        EXPECT_NEAR(std::remainder(o.LocalRotation().ZDegrees() - expected, 360.0f), 0, 1e-3);
        // The art points towards -y at rest; turned, it leaves through the port.
        EXPECT_TRUE(Near((o.Rotation() * Vec3{0, -1, 0}).XY(), PortDirection(markerPort)));
        EXPECT_TRUE(Near(o.Position().XY(), {2, 3}));
        EXPECT_FLOAT_EQ(o.Position().z, -8);
        EXPECT_EQ(o.LocalScale(), Vec3::One());
        EXPECT_TRUE(o.ActiveSelf());
        EXPECT_EQ(o.Parent(), &w.renderer->GetObject());
        EXPECT_EQ(m.Station, &s);
        EXPECT_EQ(m.Index, 3);
        EXPECT_EQ(m.GetLine(), &w.line);
        EXPECT_EQ(m.Sprites.at(0)->Color(), w.line.Color());
        EXPECT_TRUE(o.CompareTag("Line"));
    }
    // A single marker served every port in turn.
    EXPECT_EQ(w.renderer->LineEndingsPool()->CreatedCount(), 1u);

    // A returned marker forgets its station and rotation and goes inactive, so nothing of its last
    // use carries over.
    previous->Return();
    EXPECT_EQ(previous->Station, nullptr);
    EXPECT_FALSE(previous->GetObject().ActiveSelf());
    EXPECT_EQ(previous->GetObject().LocalRotation(), Quat::Identity());
}

TEST(LineEndings, RightPortGivesMinus270) {
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 0);
    w.Link(a, b); // A leaves by Right, B by Left: B's marker sticks out to the right
    LineEnding& m = w.renderer->CreateLineEnding(w.line, b, 1, -1);
    EXPECT_NEAR(m.GetObject().LocalRotation().ZDegrees(), 90, 1e-3); // -270
    // The art's rest direction (0, -1), turned by 90 degrees anticlockwise, becomes (1, 0).
    EXPECT_TRUE(Near((m.GetObject().Rotation() * Vec3{0, -1, 0}).XY(), {1, 0}));
}

} // namespace
} // namespace octo
