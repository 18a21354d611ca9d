// The game-over card never hides the station that ended the game: it stands
// beside it, on every window shape.
#include <gtest/gtest.h>

#include "city/GameController.h"
#include "platform/core/Object.h"
#include "platform/render/UiRect.h"
#include "stations/Station.h"
#include "ui/GameOverPanel.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::PanelRun;

// Every case gets a run of its own at the case's window size. The first station is moved to the
// case's position and filled until the game is lost, then the card's rectangle and the station's
// point are compared, both in screen coordinates.
TEST(GameOverCard, StandsBesideTheStationThatFailed) {
    struct Case {
        Vec2 display;
        Vec2 station; // world position of the station that fails
    };
    for (const Case& c : {Case{{1280, 720}, {0, 0}}, Case{{1280, 720}, {-3, 1}}, Case{{1280, 720}, {4, -2}},
                          Case{{800, 600}, {1, 0}}, Case{{720, 1280}, {0, 0.5f}}}) {
        SCOPED_TRACE(::testing::Message() << c.display.x << "x" << c.display.y << " station at "
                                          << c.station.x << "," << c.station.y);
        PanelRun run(
            [](LevelProperties& p) {
                p.FullStationDuration = 2;
                testing::Quiet(p);
            },
            c.display);
        Station& full = *run.controller->Stations().front();
        const Vec3 at = full.Position();
        // Id, type, duration and depth are passed back unchanged, so this second Init changes only
        // x and y.
        full.Init(full.StationId(), full.StationType(), {c.station.x, c.station.y, at.z},
                  full.FullStationDuration(), false);
        // Adding 1 modulo 3 gives a type other than the station's own, for instance 2 becomes 0.
        for (int i = 0; i < 6; ++i)
            run.controller->SpawnPassenger(&full, (full.StationType() + 1) % 3);
        // The run must outlast the full-station duration of 2 set above, or no card would be up to
        // measure.
        run.Run(5);
        ASSERT_TRUE(run.engine.ActiveScene()->FindComponent<GameOverPanel>()->CardShown());
        const Rect card = run.Find("game-over-card").GetComponent<UiRect>()->ScreenRect(run.Display());
        const Vec2 station = run.StationScreen(0);
        EXPECT_FALSE(card.Contains(station)) << "card " << card.x << "," << card.y << " " << card.width << "x"
                                             << card.height << ", station " << station.x << "," << station.y;
        EXPECT_GE(card.x, 0);
        // Half a unit of slack keeps float rounding at the right edge from failing the case.
        EXPECT_LE(card.x + card.width, run.Display().x + 0.5f) << "the card stays on screen";
    }
}

} // namespace
} // namespace octo
