// An upright phone sees Madrid's map a quarter turn round: played with the
// finger in screen pixels, drawn with the shapes still upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/pools/Passenger.h"
#include "lines/draw/PiecePrefabs.h"
#include "lines/draw/Segment.h"
#include "platform/physics/Collider.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteLibrary.h"
#include "stations/Station.h"
#include "ui/PanelRun.h"
#include "ui/StationDragFromButton.h"

namespace octo {
namespace {

using testing::PanelRun;
using testing::Quiet;

TEST(PortraitMap, AFingerBuildsALineAndEveryShapeStaysUpright) {
    PanelRun run(Quiet, {412, 915});
    const Camera& camera = *Camera::Main(run.Scene());
    ASSERT_TRUE(camera.Turned(run.Display()));
    // Near the width of the screen across 12 units, not a thin band's 19 px.
    EXPECT_GT(camera.PixelsPerUnit(run.Display()), 25);
    // Every station clear of the interface, between the top rows and the panel.
    const Rect speed = run.Find("speed").GetComponent<UiRect>()->ScreenRect(run.Display());
    const Rect panel = run.Find("lines-panel").GetComponent<UiRect>()->ScreenRect(run.Display());
    run.SpawnStationsUpTo(12);
    for (size_t i = 0; i < run.controller->Stations().size(); ++i) {
        const Vec2 at = run.StationScreen(i);
        EXPECT_TRUE(at.x > 0 && at.x < 412 && at.y > speed.y + speed.height && at.y < panel.y)
            << "station " << i << " at " << at.x << ", " << at.y;
    }

    run.BuildLine({0, 1});
    ASSERT_FALSE(run.controller->Lines().empty());
    const octo::Line& line = run.Line(0);
    ASSERT_EQ(line.Stations().size(), 2u) << "the drag ran from station 0 to station 1 on the screen";
    for (Station* s : run.controller->Stations())
        run.controller->SpawnPassenger(s, (s->StationType() + 1) % 3);
    run.Run(0.5f);

    // Each box is upright on screen: its bottom edge runs right, its side up.
    // A line piece turns with the map instead: along the world's x runs down.
    const SpriteLibrary sprites;
    DrawList list;
    BuildDrawList(run.Scene(), run.Display(), sprites, list);
    int shapes = 0, tokens = 0, turnedPieces = 0;
    for (size_t i = 0; i < list.worldCount; ++i) {
        const DrawCommand& c = list.commands[i];
        const Vec2 across = c.corners[1] - c.corners[0], up = c.corners[3] - c.corners[0];
        const bool upright = across.x > 0 && std::abs(across.y) < 1e-3f && up.y < 0 && std::abs(up.x) < 1e-3f;
        const Object* o = c.source;
        if (o->Name() == "Shape" && o->Parent() && o->Parent()->GetComponent<Station>()) {
            ++shapes;
            EXPECT_TRUE(upright) << "the shape of " << o->Parent()->Name();
        } else if (o->GetComponent<Passenger>()) {
            ++tokens;
            EXPECT_TRUE(upright) << "a token";
        } else if (o->GetComponent<Segment>()) {
            // The world's (x, y) shows as (y, x) times the scale on a turned map.
            const float deg = o->Rotation().ZDegrees() * kDeg2Rad;
            const Vec2 along = across / std::max(Distance(c.corners[0], c.corners[1]), 1e-6f);
            EXPECT_NEAR(along.x, std::sin(deg), 1e-3f) << o->Name();
            EXPECT_NEAR(along.y, std::cos(deg), 1e-3f) << o->Name();
            ++turnedPieces;
        }
    }
    EXPECT_EQ(shapes, static_cast<int>(run.controller->Stations().size()));
    EXPECT_GT(tokens, 0);
    EXPECT_GT(turnedPieces, 0);
}

// "Paused" shows whenever the game stands still (all through the first
// step of the walk-through) and "Skip" takes a tap: on an upright phone they
// stand in their own row under the speed buttons, which no station may reach.
TEST(PortraitMap, NoStationLiesUnderThePausedOrSkipRow) {
    struct Phone {
        Vec2 pixels;
        float pixelsPerPoint;
        const char* city;
    };
    for (const Phone& phone : {Phone{{1080, 1920}, 3, "London"}, Phone{{1080, 1920}, 3, "Madrid"},
                               Phone{{1082, 2402}, 2.625f, "London"}, Phone{{720, 1280}, 1, "Kyoto"}}) {
        PanelRun run(Quiet, phone.pixels, std::nullopt, phone.pixelsPerPoint, phone.city);
        const std::string what = std::string(phone.city) + " at " + std::to_string(int(phone.pixels.x)) +
                                 "x" + std::to_string(int(phone.pixels.y));
        float rowBottom = 0;
        for (const char* name : {"speed", "paused", "skip"}) {
            const Rect r = run.Find(name).GetComponent<UiRect>()->ScreenRect(run.Display());
            rowBottom = std::max(rowBottom, r.y + r.height);
        }
        const Rect panel = run.Find("lines-panel").GetComponent<UiRect>()->ScreenRect(run.Display());
        run.SpawnStationsUpTo(40);
        for (size_t i = 0; i < run.controller->Stations().size(); ++i) {
            const Vec2 at = run.StationScreen(i);
            EXPECT_TRUE(at.y > rowBottom && at.y < panel.y)
                << what << ": station " << i << " at " << at.x << ", " << at.y << ", the row ends at "
                << rowBottom;
        }
    }
}

TEST(PortraitMap, TheGhostSitsAboveTheFingerOnTheScreen) {
    PanelRun run(Quiet, {412, 915});
    run.controller->SetStationsUpgrade(1);
    const StationDragFromButton& drag = *run.Scene().FindComponent<StationDragFromButton>();
    const Vec2 ground = (run.StationScreen(1) + run.StationScreen(2)) * 0.5f;
    run.Drag({run.UiScreen("station-counter"), ground}, 2, false);
    ASSERT_TRUE(drag.Dummy->GetObject().ActiveSelf());
    const Vec2 ghost = run.ScreenOf(drag.Dummy->GetObject().Position().XY());
    EXPECT_NEAR(ghost.x, ground.x, 0.5f);
    EXPECT_LT(ghost.y, ground.y - 5);
    run.Feed(PointerSample::Phase::Up, ground);
}

} // namespace
} // namespace octo
