// The Undo of a line clear played with the finger: it shows after a tap on
// the clear button, big enough to hit on a phone, puts the line back when
// tapped, goes when its time is up, and says why when the line cannot come back.
#include <gtest/gtest.h>

#include "city/GameController.h"
#include "platform/render/Image.h"
#include "platform/render/Rect.h"
#include "platform/render/UiRect.h"
#include "ui/PanelRun.h"
#include "ui/UndoOffer.h"

namespace octo {
namespace {

using testing::PanelRun;

void Tune(LevelProperties& p) {
    p.StartStations = 5;
    p.StationsInterval = 1000;
    p.PassengersInterval = 1000;
}

void ClearLine0(PanelRun& run) {
    run.Tap(run.UiScreen("line-0"));
    run.Tap(run.UiScreen("clear-0"));
}

TEST(UndoOffer, ShowsAfterAClearBigEnoughForAFingerAndTappedPutsTheLineBack) {
    // A small phone either way up, an upright window, the smallest window and a desktop one.
    for (const Vec2 display :
         {Vec2{360, 640}, Vec2{640, 360}, Vec2{720, 1280}, Vec2{640, 480}, Vec2{1280, 720}}) {
        SCOPED_TRACE(::testing::PrintToString(display.x) + "x" + ::testing::PrintToString(display.y));
        PanelRun run(Tune, display);
        run.BuildLine({0, 1, 2});
        Line& line = run.Line(0);
        const std::vector<Station*> stations = line.Stations();
        UndoOffer& offer = *run.Scene().FindComponent<UndoOffer>();
        EXPECT_FALSE(offer.Shown());

        ClearLine0(run);
        ASSERT_TRUE(line.Stations().empty());
        ASSERT_TRUE(offer.Shown());
        const Rect undo = run.Find("undo").GetComponent<UiRect>()->ScreenRect(run.Display());
        EXPECT_GE(undo.height, 44.0f);
        // Above the panel, however many rows it stacks: never over a line button or counter.
        const Rect panel = run.Find("lines-panel").GetComponent<UiRect>()->ScreenRect(run.Display());
        const bool overlap = undo.x < panel.x + panel.width && panel.x < undo.x + undo.width &&
                             undo.y < panel.y + panel.height && panel.y < undo.y + undo.height;
        EXPECT_FALSE(overlap) << "undo y " << undo.y << "+" << undo.height << ", panel y " << panel.y << "+"
                              << panel.height;
        EXPECT_EQ(offer.TimeBar->Color(), line.Color()) << "the bar wears the line's colour";

        run.Tap(run.UiScreen("undo"));
        EXPECT_EQ(line.Stations(), stations);
        EXPECT_FALSE(offer.Shown());
        EXPECT_EQ(offer.NoteShown(), "");
    }
}

TEST(UndoOffer, GoesWhenItsTimeIsUpAndStaysWhilePaused) {
    PanelRun run(Tune);
    run.BuildLine({0, 1, 2});
    ClearLine0(run);
    UndoOffer& offer = *run.Scene().FindComponent<UndoOffer>();
    ASSERT_TRUE(offer.Shown());
    run.Tap(run.UiScreen("pause"));
    run.Run(30);
    EXPECT_TRUE(offer.Shown());
    run.Tap(run.UiScreen("play"));
    run.Run(GameController::undoSeconds);
    EXPECT_FALSE(offer.Shown());
    EXPECT_TRUE(run.Line(0).Stations().empty());
}

TEST(UndoOffer, ALineThatCannotComeBackIsNamedAndTheNewLineStays) {
    PanelRun run(Tune);
    run.BuildLine({0, 1, 2});
    ClearLine0(run);
    run.BuildLine({3, 4});
    Line& line = run.Line(0);
    ASSERT_EQ(line.Stations().size(), 2u);
    UndoOffer& offer = *run.Scene().FindComponent<UndoOffer>();
    ASSERT_TRUE(offer.Shown());

    run.Tap(run.UiScreen("undo"));
    EXPECT_EQ(line.Stations().size(), 2u);
    EXPECT_FALSE(offer.Shown());
    EXPECT_EQ(offer.NoteShown(), "Cannot undo: its colour is in use by a line drawn since");
    EXPECT_TRUE(run.Find("undo-note").ActiveSelf());
    run.Run(UndoOffer::noteSeconds + 1);
    EXPECT_FALSE(run.Find("undo-note").ActiveSelf());
}

} // namespace
} // namespace octo
