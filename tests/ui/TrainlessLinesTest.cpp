// A line that carries nobody because it has no train says so: on the map it
// is drawn faded, its panel button wears a badge, and the week-end dialog
// warns that a new line would have no train either.
#include <gtest/gtest.h>

#include <vector>

#include "city/GameController.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "trains/Locomotive.h"
#include "ui/PanelRun.h"
#include "ui/TrainlessLines.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;

std::vector<float> Alphas(octo::Line& line) {
    std::vector<SpriteRenderer*> sprites;
    line.Renderer()->GetObject().GetComponentsInChildren(sprites, false);
    std::vector<float> out;
    for (const SpriteRenderer* s : sprites)
        out.push_back(s->Color().a);
    return out;
}

bool BadgeShown(PanelRun& run, int type) {
    Object* badge = run.Find("line-" + std::to_string(type)).FindChild("no-train");
    return badge && badge->ActiveInHierarchy();
}

TEST(TrainlessLines, ALineLeftWithoutTrainsIsFadedAndBadgedUntilOneComesBack) {
    PanelRun run(testing::Quiet);
    const auto& cue = *run.Scene().FindComponent<TrainlessLines>();
    run.BuildLine({0, 1});
    run.BuildLine({1, 2});
    ASSERT_EQ(run.Line(1).Locomotives().size(), 1u);
    EXPECT_FALSE(cue.Faded(run.Line(1)));
    EXPECT_FALSE(BadgeShown(run, 1));

    // Its only train moves to the other line.
    const Vec2 train = run.ScreenOf(run.Line(1).Locomotives().front()->GetObject().Position().XY());
    run.Drag({train, run.LinkScreen(0, 0)}, 3);
    run.engine.Step(CityRun::kFrame);
    ASSERT_TRUE(run.Line(1).Locomotives().empty());
    EXPECT_TRUE(cue.Faded(run.Line(1)));
    EXPECT_TRUE(BadgeShown(run, 1));
    EXPECT_FALSE(BadgeShown(run, 0));
    for (float a : Alphas(run.Line(1)))
        EXPECT_FLOAT_EQ(a, TrainlessLines::kFadedAlpha);
    for (float a : Alphas(run.Line(0)))
        EXPECT_FLOAT_EQ(a, 1.0f);

    // A spare train put on it brings it back.
    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(1, 0)}, 3);
    run.engine.Step(CityRun::kFrame);
    ASSERT_EQ(run.Line(1).Locomotives().size(), 1u);
    EXPECT_FALSE(cue.Faded(run.Line(1)));
    EXPECT_FALSE(BadgeShown(run, 1));
    for (float a : Alphas(run.Line(1)))
        EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST(TrainlessLines, TheWeekEndDialogWarnsWhenANewLineWouldHaveNoTrain) {
    struct Case {
        int32_t spareTrains;
        bool warned;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.spareTrains);
        PanelRun run(testing::Quiet);
        run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + c.spareTrains);
        run.Run(70 + CityRun::kFrame);
        Object* note = run.Scene().Find("end-of-week-note");
        ASSERT_TRUE(note);
        ASSERT_TRUE(note->ActiveInHierarchy()) << "the dialog shows";
        EXPECT_EQ(note->GetComponent<Text>()->GetText().empty(), !c.warned);
    }
}

} // namespace
} // namespace octo
