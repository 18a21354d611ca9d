// The first game's hint stays until a line is built, and never comes back.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ui/FirstLineHint.h"

namespace octo {
namespace {

using testing::CityRun;

bool HintShown(CityRun& run) {
    Object* hint = run.engine.ActiveScene()->Find("first-line-hint");
    return hint && hint->ActiveSelf();
}

TEST(FirstLineHint, ShownUntilTheFirstLineAndNeverAgain) {
    CityRun run;
    run.Start();
    run.Run(5);
    EXPECT_TRUE(HintShown(run));
    Line& line = *run.controller->Lines().front();
    line.Stations = {run.controller->Stations()[0], run.controller->Stations()[1]};
    run.Run(CityRun::kFrame);
    EXPECT_FALSE(HintShown(run));
    EXPECT_EQ(run.store.GetInt(FirstLineHint::DoneKey), 1);

    CityRun next;
    next.store.SetInt(FirstLineHint::DoneKey, 1); // a later game of the same player
    next.Start();
    EXPECT_FALSE(HintShown(next));
}

} // namespace
} // namespace octo
