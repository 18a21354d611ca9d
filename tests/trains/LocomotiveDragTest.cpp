// Placing trains by dragging the spare-train counter onto a drawn link,
// played with the finger on Madrid.
#include <gtest/gtest.h>

#include <cmath>

#include "lines/draw/Segment.h"
#include "platform/render/SpriteRenderer.h"
#include "trains/LocomotiveDragFromButton.h"
#include "trains/LocomotiveDummy.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;

void Quiet(LevelProperties& p) {
    p.PassengersInterval = 1000;
    p.StationsInterval = 1000;
}

struct Drop {
    Station* station;
    Line* line;
};

class CounterDrag : public ::testing::Test {
protected:
    void SetUp() override {
        run.SpawnStationsUpTo(4);
        run.BuildLine({0, 1, 2});
        ASSERT_EQ(run.Line(0).Stations.size(), 3u);
        drag = run.Scene().FindComponent<LocomotiveDragFromButton>();
        subscription = drag->LocomotiveDrop.Subscribe([this](Station& station, Line& line) {
            drops.push_back({&station, &line});
        });
    }
    void TearDown() override { drag->LocomotiveDrop.Unsubscribe(subscription); }

    PanelRun run{Quiet};
    LocomotiveDragFromButton* drag = nullptr;
    SubscriptionId subscription = kNoSubscription;
    std::vector<Drop> drops;
};

TEST_F(CounterDrag, DropOnALinkNamesItsFirstStationAndTheLine) {
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 2);
    for (int link : {1, 0}) {
        drops.clear();
        run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, link)});
        ASSERT_EQ(drops.size(), 1u) << "link " << link;
        EXPECT_EQ(drops[0].station, run.Line(0).Stations[static_cast<size_t>(link)]) << "link " << link;
        EXPECT_EQ(drops[0].line, &run.Line(0));
    }
}

TEST_F(CounterDrag, GhostTakesThePieceLookAndDropsNothingOffTheLine) {
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 1);
    LocomotiveDummy& ghost = *drag->Dummy;
    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 0)}, 2, false);
    ASSERT_TRUE(ghost.Shown());
    ASSERT_NE(ghost.CurrentSegment(), nullptr);
    const Rgba lineColour = run.Line(0).Color;
    EXPECT_EQ(ghost.BodySprite->Color(), lineColour.WithAlpha(0.5f));
    EXPECT_NEAR(ghost.GetObject().Rotation().ZDegrees(),
                ghost.CurrentSegment()->GetObject().Rotation().ZDegrees(), 0.01f);

    // Off every piece, onto open ground far from the line: white, a half turn, no drop.
    const Vec2 ground = run.ScreenOf(run.controller->Stations()[0]->Position().XY() + Vec2{0, 1.6f});
    run.Move(run.LinkScreen(0, 0), ground);
    run.Run(2 * CityRun::kFrame);
    EXPECT_EQ(ghost.CurrentSegment(), nullptr);
    EXPECT_EQ(ghost.BodySprite->Color(), Rgba::White().WithAlpha(0.5f));
    EXPECT_NEAR(std::abs(ghost.GetObject().Rotation().ZDegrees()), 180.0f, 0.01f);
    run.Feed(PointerSample::Phase::Up, ground);
    EXPECT_TRUE(drops.empty());
    EXPECT_FALSE(ghost.Shown());
}

TEST_F(CounterDrag, NoSpareTrainNoGhostNoDrop) {
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount());
    EXPECT_EQ(run.CounterText("locomotive-counter"), "0");
    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 1)}, 2, false);
    EXPECT_FALSE(drag->Dummy->Shown());
    run.Feed(PointerSample::Phase::Up, run.LinkScreen(0, 1));
    EXPECT_TRUE(drops.empty());
}

} // namespace
} // namespace octo
