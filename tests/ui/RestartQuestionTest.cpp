// The city's restart button asks before the game in progress is dropped;
// the game stands still while it asks and goes on as it was if cancelled.
#include <gtest/gtest.h>

#include "city/GameController.h"
#include "platform/core/Object.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;
using testing::Quiet;

TEST(RestartQuestion, CancelKeepsTheGameAsItWasAndConfirmStartsAnew) {
    PanelRun run(Quiet);
    run.BuildLine({0, 1});
    ASSERT_EQ(run.Line(0).Stations().size(), 2u);
    Object& question = run.Find("confirmation");
    struct Case {
        const char* what;
        bool pausedBefore;
    };
    for (const Case& c : {Case{"running", false}, Case{"paused by the player", true}}) {
        SCOPED_TRACE(c.what);
        if (c.pausedBefore) run.Tap(run.UiScreen("pause"));
        run.Tap(run.UiScreen("restart"));
        ASSERT_TRUE(question.ActiveInHierarchy());
        EXPECT_EQ(run.engine.GetTime().Scale(), 0) << "nothing happens behind the question";
        run.Tap(run.UiScreen("cancel"));
        EXPECT_FALSE(question.ActiveInHierarchy());
        EXPECT_EQ(run.engine.GetTime().Scale(), c.pausedBefore ? 0 : 1);
        EXPECT_EQ(run.Line(0).Stations().size(), 2u) << "the same game";
    }
    run.Tap(run.UiScreen("play"));
    run.Tap(run.UiScreen("restart"));
    run.Tap(run.UiScreen("confirm"));
    run.Run(CityRun::kFrame);
    EXPECT_TRUE(run.controller->Lines().front()->Stations().empty()) << "a new game";
}

} // namespace
} // namespace octo
