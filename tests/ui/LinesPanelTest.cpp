// The lines panel as a player meets it: one button per line the level
// allows, the looks that follow the lines, the clear button, the counters
// that follow the game's announcements, and the strip kept off the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/spawn/StationPlacement.h"
#include "platform/render/Animator.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "scenes/Theme.h"
#include "ui/LineButton.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::PanelRun;
using testing::Quiet;

TEST(LinesPanelTest, OneButtonPerAllowedLineInItsColourOrUnavailable) {
    PanelRun run(Quiet);
    const size_t allowed = run.level->Lines.size();
    ASSERT_EQ(allowed, 5u) << "Madrid allows five lines";
    ASSERT_EQ(run.controller->Lines().size(), 3u);
    ASSERT_EQ(run.panel->LineButtonCount(), allowed);
    for (size_t i = 0; i < allowed; ++i) {
        const LineButton& button = *run.panel->GetLineButton(i);
        const Rgba face = button._image->Color();
        if (i < 3) {
            EXPECT_EQ(button.GetLine(), &run.Line(static_cast<int>(i))) << "button " << i;
            EXPECT_EQ(face, run.level->Lines[i]) << "button " << i;
        } else {
            EXPECT_EQ(button.GetLine(), nullptr) << "button " << i;
            EXPECT_EQ(face, button._unavailableColor) << "button " << i;
        }
        EXPECT_FALSE(button._button->Interactable()) << "no line has stations yet: button " << i;
        EXPECT_EQ(&run.Find("line-" + std::to_string(i)), &button.GetObject());
    }

    // The line reward: the fourth button takes its line's colour, as a line without stations.
    run.controller->OnLineUpgrade();
    const LineButton& fourth = *run.panel->GetLineButton(3);
    ASSERT_EQ(fourth.GetLine(), &run.Line(3));
    EXPECT_EQ(fourth._image->Color(), run.level->Lines[3]);
    EXPECT_EQ(fourth.GetObject().GetComponent<Animator>()->LastTrigger(), "Enabled");
    EXPECT_FALSE(fourth._button->Interactable());
    EXPECT_EQ(run.panel->GetLineButton(4)->_image->Color(), run.panel->GetLineButton(4)->_unavailableColor);
}

TEST(LinesPanelTest, BuiltLineIsTappableShowsItsClearButtonAndClearsFromThePanel) {
    PanelRun run(Quiet);
    run.SpawnStationsUpTo(4);
    run.BuildLine({0, 1});
    Line& line = run.Line(0);
    ASSERT_GE(line.Stations().size(), 2u);
    const LineButton& button = *run.panel->GetLineButton(0);
    EXPECT_TRUE(button.Constructed());
    EXPECT_TRUE(button._button->Interactable());
    EXPECT_FALSE(run.panel->GetLineButton(1)->_button->Interactable()) << "only the built line";

    // A tap shows the clear button, a second hides it, a third shows it again.
    EXPECT_FALSE(button.ClearButtonShown());
    for (bool shown : {true, false, true}) {
        run.Tap(run.UiScreen("line-0"));
        EXPECT_EQ(button.ClearButtonShown(), shown);
    }
    run.Tap(run.UiScreen("clear-0"));
    EXPECT_TRUE(line.Stations().empty()) << "the line is emptied";
    EXPECT_FALSE(button.ClearButtonShown());
    EXPECT_FALSE(button._button->Interactable());
    ASSERT_EQ(run.controller->Lines().size(), 3u) << "the line stays, ready to be built again";
    EXPECT_EQ(run.Line(0).Color(), run.level->Lines[0]);
    EXPECT_EQ(button._image->Color(), run.level->Lines[0]) << "and keeps its colour on the panel";

    run.BuildLine({2, 3});
    EXPECT_GE(run.Line(0).Stations().size(), 2u) << "the first free line is built again";
    EXPECT_TRUE(button._button->Interactable());
}

TEST(LinesPanelTest, CountersShowTheAnnouncedNumbersAndMaskWhenNothingIsLeft) {
    PanelRun run(Quiet);
    EXPECT_EQ(run.CounterText("locomotive-counter"), "3") << "Madrid starts with three trains";
    EXPECT_FALSE(run.CounterMasked("locomotive-counter"));
    EXPECT_EQ(run.CounterText("station-counter"), "0");
    EXPECT_TRUE(run.CounterMasked("station-counter"));

    struct Case {
        int32_t locomotivesMax, stationsUpgrade;
        const char *trains, *upgrades;
        bool trainsMasked, upgradesMasked;
    };
    for (Case c : {Case{0, 1, "0", "1", true, false}, Case{1, 0, "1", "0", false, true},
                   Case{4, 2, "4", "2", false, false}}) {
        run.controller->SetLocomotivesMax(c.locomotivesMax);
        run.controller->SetStationsUpgrade(c.stationsUpgrade);
        EXPECT_EQ(run.CounterText("locomotive-counter"), c.trains);
        EXPECT_EQ(run.CounterMasked("locomotive-counter"), c.trainsMasked) << c.trains;
        EXPECT_EQ(run.CounterText("station-counter"), c.upgrades);
        EXPECT_EQ(run.CounterMasked("station-counter"), c.upgradesMasked) << c.upgrades;
    }
}

// Stations are placed on the half-unit grid point nearest a random point of
// the play area, so the lowest row may lie a quarter unit below its edge; a
// station there must still stand above the panel with its countdown ring.
TEST(LinesPanelTest, PanelStaysOffThePlayAreaAtEveryWindowSize) {
    for (Vec2 display : {Vec2{800, 480}, Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{2560, 1080},
                         Vec2{3840, 2160}, Vec2{480, 800}, Vec2{1024, 768}}) {
        PanelRun run(Quiet, display);
        const std::string size = std::to_string(int(display.x)) + "x" + std::to_string(int(display.y));
        const Rect panel = run.Find("lines-panel").GetComponent<UiRect>()->ScreenRect(display);
        const RectMinMax area = RectFromCorners(run.spawner->_stationsSpawnArea());
        const float lowest = SnapToGrid(area.MinY); // the row nearest the edge
        const float ringBottom = run.ScreenOf({0, lowest - theme::kCountdownSize / 2}).y;
        EXPECT_LE(ringBottom, panel.y) << size << ": a station on the lowest row clears the panel";
        EXPECT_GE(panel.x, 0) << size;
        EXPECT_LE(panel.x + panel.width, display.x) << size;
        EXPECT_LE(panel.y + panel.height, display.y) << size;
        for (const Station* station : run.controller->Stations())
            EXPECT_FALSE(panel.Contains(run.ScreenOf(station->Position().XY()))) << size;
    }
}

} // namespace
} // namespace octo
