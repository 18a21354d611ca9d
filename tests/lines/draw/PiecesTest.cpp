/*
 * Checks how sections of a line are built from bar and corner pieces, where those pieces land, and
 * what becomes of them when a section is removed. Most tests add stations to a DrawWorld, set the
 * route between them with Link, call SetSection and then inspect the result through DirectSection,
 * in that order. A bent section holds its two bars first and the corner last, at index 2. Corner
 * turns accumulate on the piece, which is why pooled pieces must come back unrotated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawWorld.h"
#include "game/pools/Pool.h"
#include "lines/draw/Corner.h"
#include "lines/draw/Section.h"
#include "lines/draw/Segment.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {
namespace {

using testing::DrawWorld;
using testing::Near;
using testing::PortDirection;

// Turns a local direction into world space by the object's rotation. Position and scale stay out
// of it, so a unit vector keeps its length and can be compared with a normalized direction even on
// a stretched bar.
Vec2 Turned(const Object& o, Vec2 v) {
    return (o.Rotation() * Vec3{v.x, v.y, 0}).XY();
}

// The expected numbers follow from stations at (1, 1) and (1, 5): the run points up and is 5 - 1 =
// 4 long, so the bar's local x axis must turn to (0, 1) and its x scale must be 4.
TEST(Pieces, StraightLinkIsOneBarFromStartToEnd) {
    DrawWorld w;
    Station& a = w.AddStation(1, 1);
    Station& b = w.AddStation(1, 5);
    w.Link(a, b);
    w.renderer->SetSection(a, b, 0, -3);

    const Section& s = w.renderer->DirectSection(0);
    ASSERT_EQ(s.Segments.size(), 1u);
    const Segment& bar = *s.Segments[0];
    const Object& o = bar.GetObject();
    EXPECT_EQ(dynamic_cast<const Corner*>(&bar), nullptr);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_TRUE(Near(o.Position().XY(), {1, 1}));
    EXPECT_FLOAT_EQ(o.Position().z, -3);
    EXPECT_TRUE(Near(Turned(o, {1, 0}), {0, 1}));
    // A bar is one unit long before scaling, with its origin at the start, so the x scale is its
    // length and the y scale its thickness.
    EXPECT_TRUE(Near({o.LocalScale().x, o.LocalScale().y}, {4, Segment::width}));
    // The far end of the scaled bar lands on the other station.
    EXPECT_TRUE(Near(o.TransformPoint({1, 0, 0}).XY(), {1, 5}));
    EXPECT_EQ(bar.Line, &w.line);
    EXPECT_EQ(bar.Sprites.at(0)->Color(), w.line.Color());
    EXPECT_TRUE(bar.collider->Enabled());
    EXPECT_TRUE(o.CompareTag("Line"));
}

// Every bend the table knows, with the straight port at either end of the
// link: the corner's two arms must point back along both runs.
TEST(Pieces, CornerArmsFollowBothRunsOfEveryBend) {
    const struct {
        Route straight, diagonal;
    } bends[] = {
        {Route::Left, Route::TopRight},   {Route::Left, Route::BotomRight}, {Route::Right, Route::TopLeft},
        {Route::Right, Route::BotomLeft}, {Route::Top, Route::BotomRight},  {Route::Top, Route::BotomLeft},
        {Route::Botom, Route::TopLeft},   {Route::Botom, Route::TopRight},
    };
    for (const auto& bend : bends) {
        for (bool straightFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "straight " << ToInt(bend.straight) << " diagonal "
                                              << ToInt(bend.diagonal) << " straight first " << straightFirst);
            DrawWorld w;
            // S leaves through its port, the run bends, T is entered through its own.
            const Route atS = straightFirst ? bend.straight : bend.diagonal;
            const Route atT = straightFirst ? bend.diagonal : bend.straight;
            // With unit port directions a straight run moves 2 along one axis and a diagonal run
            // of 2 * sqrt(2) moves 2 along both, so the stations fall on whole coordinates.
            // Straight Right into BotomLeft puts the bend at (2, 0) and T at (2, 0) - (-2, -2) =
            // (4, 2).
            const float runS = IsEven(atS) ? 2.0f : 2.0f * std::sqrt(2.0f);
            const float runT = IsEven(atT) ? 2.0f : 2.0f * std::sqrt(2.0f);
            const Vec2 bendPoint = PortDirection(atS) * runS;
            // T's port points from T towards the bend.
            const Vec2 t = bendPoint - PortDirection(atT) * runT;
            Station& s = w.AddStation(0, 0);
            // Rounding strips the float residue left by the sqrt products, so T sits exactly on
            // its grid point.
            Station& tt = w.AddStation(std::round(t.x), std::round(t.y));
            w.Link(s, atS, tt, atT);
            w.renderer->SetSection(s, tt, 0, -1);

            const Section& section = w.renderer->DirectSection(0);
            // A fatal check, because the indexed reads below need three pieces.
            ASSERT_EQ(section.Segments.size(), 3u);
            EXPECT_EQ(dynamic_cast<const Corner*>(section.Segments[0]), nullptr);
            EXPECT_EQ(dynamic_cast<const Corner*>(section.Segments[1]), nullptr);
            const auto* corner = dynamic_cast<const Corner*>(section.Segments[2]);
            ASSERT_NE(corner, nullptr);
            const Object& c = corner->GetObject();
            EXPECT_TRUE(Near(c.Position().XY(), bendPoint));
            const Vec2 toS = (Vec2{0, 0} - bendPoint).Normalized();
            const Vec2 toT = (tt.Position().XY() - bendPoint).Normalized();
            // The corner's arms point along local (1, 0) and (-1, 1), 135 degrees apart, the angle
            // between a straight and a diagonal run at a bend. Which arm covers which run varies:
            // Left with BotomRight puts the x arm on the straight run, Right with BotomLeft puts
            // it on the diagonal one. Either pairing is therefore accepted.
            const Vec2 armX = Turned(c, {1, 0});
            const Vec2 armDiagonal = Turned(c, Vec2{-1, 1}.Normalized());
            EXPECT_TRUE((Near(armX, toS) && Near(armDiagonal, toT)) ||
                        (Near(armX, toT) && Near(armDiagonal, toS)))
                << "arms (" << armX.x << ", " << armX.y << ") (" << armDiagonal.x << ", " << armDiagonal.y
                << "), runs to S (" << toS.x << ", " << toS.y << ") to T (" << toT.x << ", " << toT.y << ")";
            // Both bars end at the bend.
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(Near(section.Segments[i]->GetObject().TransformPoint({1, 0, 0}).XY(), bendPoint));
        }
    }
}

// Opposite ports, two diagonals and neighbours 45 degrees apart make no bend the corner can show.
// SetRotation must then leave the piece alone instead of applying some default turn.
TEST(Pieces, PortPairsThatMakeNoBendLeaveTheCornerUnturned) {
    const struct {
        Route from, to;
    } pairs[] = {
        {Route::Top, Route::Botom},        {Route::Left, Route::Right},   {Route::TopRight, Route::BotomLeft},
        {Route::TopLeft, Route::TopRight}, {Route::Top, Route::TopRight}, {Route::Right, Route::TopRight},
        {Route::Length, Route::Length},
    };
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 2);
    w.Link(a, Route::Right, b, Route::BotomLeft);
    w.renderer->SetSection(a, b, 0, -1);
    auto* corner = dynamic_cast<Corner*>(w.renderer->DirectSection(0).Segments.at(2));
    ASSERT_NE(corner, nullptr);
    for (const auto& p : pairs) {
        // One corner serves the whole table, so a turn left over from an earlier pair would
        // otherwise show up as a failure of the next one.
        corner->GetObject().SetLocalRotation(Quat::Identity());
        corner->SetRotation(p.from, p.to);
        EXPECT_EQ(corner->GetObject().LocalRotation(), Quat::Identity())
            << ToInt(p.from) << " " << ToInt(p.to);
    }
    // Relative to the current rotation: a second turn adds up.
    corner->GetObject().SetLocalRotation(Quat::FromZ(10));
    // This pair turns the corner by 45 degrees: 10 + 45 = 55.
    corner->SetRotation(Route::Right, Route::BotomLeft);
    EXPECT_NEAR(corner->GetObject().LocalRotation().ZDegrees(), 55, 1e-3);
}

TEST(Pieces, TemporaryPiecesCannotBeTouchedUntilRestored) {
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 2);
    w.Link(a, Route::Right, b, Route::BotomLeft);
    w.renderer->SetSection(a, b, 0, -1);
    const Section& s = w.renderer->DirectSection(0);
    Segment& bar = *s.Segments[0];
    auto& corner = dynamic_cast<Corner&>(*s.Segments[2]);

    // The true flag marks a piece as temporary, which switches its collider off as well as
    // changing the colour.
    bar.SetColor({1, 0, 0, 1}, true);
    corner.SetColor({1, 0, 0, 1}, true);
    EXPECT_FALSE(bar.collider->Enabled());
    EXPECT_FALSE(corner.collider->Enabled());
    EXPECT_EQ(bar.Sprites[0]->Color(), (Rgba{1, 0, 0, 1}));
    // Temporary pieces go last among the renderer's children, others first.
    EXPECT_EQ(corner.GetObject().SiblingIndex() + 1, static_cast<int>(w.renderer->GetObject().ChildCount()));

    // Setting the bar again is enough to make it touchable. The corner's Set leaves the collider
    // off, so bringing a temporary corner back also takes a SetColor call with false.
    bar.Set(w.line, {0, 0, 0}, {1, 0, 0}, 1);
    corner.Set(w.line, Vec2{1, 0});
    EXPECT_TRUE(bar.collider->Enabled());
    EXPECT_FALSE(corner.collider->Enabled()) << "a corner keeps its touch area as it was";
    corner.SetColor(w.line.Color(), false);
    EXPECT_TRUE(corner.collider->Enabled());
    EXPECT_EQ(corner.GetObject().SiblingIndex(), 0);
}

TEST(Pieces, SectionResetSendsEachPieceToItsOwnPool) {
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 2);
    Station& c = w.AddStation(6, 2);
    w.Link(a, Route::Right, b, Route::BotomLeft);
    w.Link(b, c);
    w.renderer->SetSection(a, b, 0, -1);
    w.renderer->SetSection(b, c, 1, -1);
    // The bent a-b link uses two bars and a corner, the straight b-c link one more bar: 2 + 1 = 3
    // segments and 1 corner.
    ASSERT_EQ(w.renderer->SegmentsPool()->InUse().size(), 3u);
    ASSERT_EQ(w.renderer->CornersPool()->InUse().size(), 1u);

    // The object addresses are saved first because the section goes away with RemoveSection, while
    // its pieces live on in the pools and can still be inspected.
    std::vector<const Object*> pieces;
    for (const Segment* p : w.renderer->DirectSection(0).Segments)
        pieces.push_back(&p->GetObject());
    w.renderer->RemoveSection(0);
    EXPECT_EQ(w.renderer->DirectSectionCount(), 1u);
    EXPECT_EQ(w.renderer->SegmentsPool()->InUse().size(), 1u);
    EXPECT_EQ(w.renderer->SegmentsPool()->FreeCount(), 2u);
    EXPECT_EQ(w.renderer->CornersPool()->FreeCount(), 1u);
    for (const Object* o : pieces) {
        EXPECT_FALSE(o->ActiveSelf());
        // Identity matters for reuse: a corner's next SetRotation adds to whatever rotation it
        // finds.
        EXPECT_EQ(o->LocalRotation(), Quat::Identity());
    }
    // Removing index 0 moves the later section down, so b-c is now found at 0 instead of 1.
    EXPECT_TRUE(w.renderer->DirectSection(0).ContainsStations(b, c));
}

TEST(Pieces, ContainsStationsIgnoresOrder) {
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 0);
    Station& c = w.AddStation(8, 0);
    // Built directly, without the renderer. The end is passed as a pointer so that it can be null
    // for a section that reaches no second station.
    Section s(w.line, a, &b);
    EXPECT_TRUE(s.ContainsStations(a, b));
    EXPECT_TRUE(s.ContainsStations(b, a));
    EXPECT_FALSE(s.ContainsStations(a, c));
    EXPECT_FALSE(s.ContainsStations(c, b));
    Section toFinger(w.line, a, nullptr);
    EXPECT_FALSE(toFinger.ContainsStations(a, b));
    // With a null end, asking for the start station twice yields true, so a true result does not
    // prove that the section has two stations.
    EXPECT_TRUE(toFinger.ContainsStations(a, a));
}

} // namespace
} // namespace octo
