// Spending a station upgrade by dragging the counter onto a station, played
// with the finger on Madrid.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Image.h"
#include "ui/PanelRun.h"
#include "ui/StationDragFromButton.h"

namespace octo {
namespace {

using testing::PanelRun;
using testing::Quiet;

TEST(StationDragFromButtonTest, DropOnAStationUpgradesItAndSpendsOne) {
    PanelRun run(Quiet);
    run.controller->SetStationsUpgrade(1);
    Station& station = *run.controller->Stations().at(0);
    ASSERT_EQ(station.MaxPassengers(), 5);
    const StationDragFromButton& drag = *run.Scene().FindComponent<StationDragFromButton>();

    // The finger rests four frames and is not lifted, so the marked station, its growth and the
    // ghost can be checked in mid-drag. The release is fed separately below, at the same point.
    run.Drag({run.UiScreen("station-counter"), run.StationScreen(0)}, 4, false);
    EXPECT_EQ(drag.Target(), &station) << "the station under the ghost is marked";
    EXPECT_GT(station.GetObject().LocalScale().x, 1.0f) << "and grows";
    EXPECT_TRUE(drag.Dummy->GetObject().ActiveSelf()) << "the ghost follows the finger";
    run.Feed(PointerSample::Phase::Up, run.StationScreen(0));

    // One upgrade raises the capacity from 5 to 8, and the single upgrade in stock is gone.
    EXPECT_EQ(station.MaxPassengers(), 8);
    EXPECT_EQ(run.controller->StationsUpgrade(), 0);
    EXPECT_EQ(run.CounterText("station-counter"), "0");
    EXPECT_TRUE(run.CounterMasked("station-counter"));
    EXPECT_TRUE(station.UpgradeMark->GetObject().ActiveSelf()) << "an upgraded station looks different";
    EXPECT_FALSE(run.controller->Stations().at(1)->UpgradeMark->GetObject().ActiveSelf());
    EXPECT_FALSE(drag.Dummy->GetObject().ActiveSelf());
    // The size is checked only after a further second of running, not on the frame of the release.
    run.Run(1);
    EXPECT_FLOAT_EQ(station.GetObject().LocalScale().x, 1.0f) << "back to its size once upgraded";
}

TEST(StationDragFromButtonTest, NothingIsSpentOverGroundAnUpgradedStationOrWithNoStock) {
    PanelRun run(Quiet);
    run.controller->SetStationsUpgrade(1);
    // This first drop succeeds and uses up the stock, which leaves station 0 upgraded. The stock
    // is then set back to 1, so that a refused drop shows as a count that stays at 1.
    run.Drag({run.UiScreen("station-counter"), run.StationScreen(0)});
    ASSERT_EQ(run.controller->Stations().at(0)->MaxPassengers(), 8);
    run.controller->SetStationsUpgrade(1);

    // The ground halfway between two stations, and the upgraded station.
    const Vec2 ground = (run.StationScreen(1) + run.StationScreen(2)) * 0.5f;
    // Both drops share one run and the stock is not refilled between them, so an upgrade wrongly
    // spent on the ground would also fail the second pass.
    for (Vec2 drop : {ground, run.StationScreen(0)}) {
        run.Drag({run.UiScreen("station-counter"), drop});
        EXPECT_EQ(run.controller->StationsUpgrade(), 1) << "at " << drop.x << ", " << drop.y;
        // Starts at 1 because station 0 already holds 8 from the drop above.
        for (size_t i = 1; i < run.controller->Stations().size(); ++i)
            EXPECT_EQ(run.controller->Stations()[i]->MaxPassengers(), 5) << "station " << i;
    }

    run.controller->SetStationsUpgrade(0);
    const StationDragFromButton& drag = *run.Scene().FindComponent<StationDragFromButton>();
    // The finger is kept down so that the ghost is looked for during the drag. After the release
    // it would be hidden even if it had shown.
    run.Drag({run.UiScreen("station-counter"), run.StationScreen(1)}, 2, false);
    EXPECT_FALSE(drag.Dummy->GetObject().ActiveSelf()) << "with no stock the ghost never shows";
    run.Feed(PointerSample::Phase::Up, run.StationScreen(1));
    EXPECT_EQ(run.controller->Stations().at(1)->MaxPassengers(), 5);
    EXPECT_EQ(run.controller->StationsUpgrade(), 0);
}

TEST(StationDragFromButtonTest, UpgradeSurvivesAResume) {
    std::string saved;
    {
        // The inner scope ends the first run before the second begins, and only the saved text
        // outlives it. The progress is read after Quit().
        PanelRun run(Quiet);
        // Two in stock and one spent leave 1, so the resumed game must bring back both the
        // upgraded station and the remaining count. With a single upgrade, a lost count could not
        // be told from a spent one.
        run.controller->SetStationsUpgrade(2);
        run.Drag({run.UiScreen("station-counter"), run.StationScreen(1)});
        run.Quit();
        saved = run.store.Progress().value_or("");
    }
    testing::CityRun resumed(Quiet, saved);
    // A plain CityRun has to be started by hand, whereas PanelRun starts itself in its
    // constructor.
    resumed.Start();
    const Station& station = *resumed.controller->Stations().at(1);
    EXPECT_EQ(station.MaxPassengers(), 8);
    EXPECT_TRUE(station.UpgradeMark->GetObject().ActiveSelf());
    EXPECT_EQ(resumed.controller->StationsUpgrade(), 1);
}

} // namespace
} // namespace octo
