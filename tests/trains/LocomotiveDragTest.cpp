// Placing trains by dragging the spare-train counter onto a drawn link,
// played with the finger on Madrid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "lines/LinePositionsGenerator.h"
#include "lines/draw/LineRenderer.h"
#include "lines/draw/Segment.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "trains/Locomotive.h"
#include "trains/LocomotiveDummy.h"
#include "ui/LocomotiveDragFromButton.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;
using testing::Quiet;

// One LocomotiveDrop event, kept as the addresses of the station and line it passed. They point
// into the running game, so they are good only while that run lives.
struct Drop {
    Station* station;
    Line* line;
};

// Plays on one line through stations 0, 1 and 2, so link 0 joins stations 0 and 1 and link 1 joins
// 1 and 2. Each drop event is recorded, which lets a test tell a drop that named the wrong link
// from one that never came.
class CounterDrag : public ::testing::Test {
protected:
    void SetUp() override {
        run.SpawnStationsUpTo(4);
        run.BuildLine({0, 1, 2});
        // The tests index up to Stations()[2] and drag onto link 1, so a line that came out
        // shorter must stop them here.
        ASSERT_EQ(run.Line(0).Stations().size(), 3u);
        drag = run.Scene().FindComponent<LocomotiveDragFromButton>();
        subscription = drag->LocomotiveDrop.Subscribe([this](Station& station, Line& line) {
            drops.push_back({&station, &line});
        });
    }

    // Declared first and so destroyed last: the subscription goes while the run it was taken from
    // still exists.
    PanelRun run{Quiet};
    LocomotiveDragFromButton* drag = nullptr;
    Subscription subscription;
    std::vector<Drop> drops;
};

TEST_F(CounterDrag, DropOnALinkNamesItsFirstStationAndTheLine) {
    // Two spares, because the loop drops twice and a drop uses one up.
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 2);
    // A link's index is also the index of its first station: a drop on link 1, between stations 1
    // and 2, must name Stations()[1].
    for (int link : {1, 0}) {
        drops.clear();
        run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, link)});
        ASSERT_EQ(drops.size(), 1u) << "link " << link;
        EXPECT_EQ(drops[0].station, run.Line(0).Stations()[static_cast<size_t>(link)]) << "link " << link;
        EXPECT_EQ(drops[0].line, &run.Line(0));
    }
}

TEST_F(CounterDrag, GhostTakesThePieceLookAndDropsNothingOffTheLine) {
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 1);
    LocomotiveDummy& ghost = *drag->Dummy;
    // The last argument leaves the finger down, so the ghost can be looked at in mid-drag; the Up
    // fed at the end of the test finishes the gesture.
    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 0)}, 2, false);
    ASSERT_TRUE(ghost.Shown());
    ASSERT_NE(ghost.CurrentSegment(), nullptr);
    const Rgba lineColour = run.Line(0).Color();
    EXPECT_EQ(ghost.BodySprite->Color(), lineColour.WithAlpha(0.5f));
    EXPECT_NEAR(ghost.GetObject().Rotation().ZDegrees(),
                ghost.CurrentSegment()->GetObject().Rotation().ZDegrees(), 0.01f);

    // Off every piece, onto open ground far from the line: white, a half turn, no drop.
    const Vec2 ground = run.ScreenOf(run.controller->Stations()[0]->Position().XY() + Vec2{0, -1.6f});
    run.Move(run.LinkScreen(0, 0), ground);
    // The ghost gets two frames with the finger on open ground before its look is read.
    run.Run(2 * CityRun::kFrame);
    EXPECT_EQ(ghost.CurrentSegment(), nullptr);
    EXPECT_EQ(ghost.BodySprite->Color(), Rgba::White().WithAlpha(0.5f));
    // A half turn may read as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(ghost.GetObject().Rotation().ZDegrees()), 180.0f, 0.01f);
    run.Feed(PointerSample::Phase::Up, ground);
    EXPECT_TRUE(drops.empty());
    EXPECT_FALSE(ghost.Shown());
}

TEST_F(CounterDrag, NoSpareTrainNoGhostNoDrop) {
    // A maximum equal to the current count leaves no spare, since the counter shows the difference
    // of the two.
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount());
    EXPECT_EQ(run.CounterText("locomotive-counter"), "0");
    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 1)}, 2, false);
    EXPECT_FALSE(drag->Dummy->Shown());
    run.Feed(PointerSample::Phase::Up, run.LinkScreen(0, 1));
    EXPECT_TRUE(drops.empty());
}

TEST_F(CounterDrag, DropPlacesATrainAtTheLinksFirstStationAndNoneWithoutASpare) {
    Line& line = run.Line(0);
    ASSERT_EQ(line.Locomotives().size(), 1u) << "the built line's own first train";
    // With one train running the maximum becomes 2, so the counter reads 2 - 1 = 1, and 2 - 2 = 0
    // once the drop has placed a train.
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 1);
    EXPECT_EQ(run.CounterText("locomotive-counter"), "1");

    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 1)});
    ASSERT_EQ(line.Locomotives().size(), 2u);
    // A placed train joins the end of the line's list, behind the line's own first one.
    const Locomotive& placed = *line.Locomotives().back();
    EXPECT_EQ(placed.CurrentStation(), line.Stations()[1]) << "starts at the link's first station";
    EXPECT_EQ(placed.NextStation(), line.Stations()[2]) << "and runs along the link it was dropped on";
    EXPECT_EQ(run.CounterText("locomotive-counter"), "0");
    EXPECT_TRUE(run.CounterMasked("locomotive-counter"));

    run.Drag({run.UiScreen("locomotive-counter"), run.LinkScreen(0, 0)});
    EXPECT_EQ(line.Locomotives().size(), 2u) << "no spare train left";
    EXPECT_EQ(run.controller->LocomotivesCount(), 2);
}

// Near the station that closes a loop the ghost, larger than a piece and
// above the finger, covers pieces of both links there: the drop names the
// link under the finger.
TEST(LocomotiveDragFromButtonTest, NearAJunctionTheDropNamesTheLinkUnderTheFinger) {
    PanelRun run(Quiet);
    run.SpawnStationsUpTo(4);
    // Station 0 is listed first and last, giving four entries and three links; link 2 runs from
    // Stations()[2] back to station 0, where link 0 begins.
    run.BuildLine({0, 1, 2, 0});
    Line& loop = run.Line(0);
    ASSERT_EQ(loop.Stations().size(), 4u);
    ASSERT_EQ(loop.Stations().front(), loop.Stations().back());
    // The loop below tries at most 16 finger positions and each release may place a train, so 20
    // spares never run out.
    run.controller->SetLocomotivesMax(run.controller->LocomotivesCount() + 20);
    auto* drag = run.Scene().FindComponent<LocomotiveDragFromButton>();
    std::vector<Drop> drops;
    Subscription id = drag->LocomotiveDrop.Subscribe([&](Station& station, Line& line) {
        drops.push_back({&station, &line});
    });

    // Points on the closing link (index 2) ever nearer to the station it closes on.
    const int closing = 2;
    const std::vector<Vec3> way = LinePositionsGenerator::GetPositions(
        *loop.Stations()[2], *loop.Stations()[3], loop, ConnectionType::Normal);
    // The last two points of the way give the straight stretch that runs into the closing station.
    const Vec2 end = way.back().XY(), before = way[way.size() - 2].XY();
    int junctions = 0;
    for (float d = 0.45f; d < 1.2f; d += 0.05f) {
        // Steps back d units from the station along that stretch: with the end at (0, 0) and the
        // point before it at (3, 0), d = 0.6 gives (0.6, 0).
        const Vec2 finger = end + (before - end) * (d / Distance(before, end));
        Collider* under = run.engine.Physics().PickAt(finger);
        const Segment* piece = under ? under->GetObject().GetComponent<Segment>() : nullptr;
        // Skips a finger that would touch something else first, or a piece of another link, since
        // the expected answer holds only over link 2.
        if (!piece || loop.Renderer()->GetSegmentIndex(*piece) != closing) continue;
        run.Drag({run.UiScreen("locomotive-counter"), run.ScreenOf(finger)}, 2, false);
        // Holds link indices rather than pieces, so two entries mean two different links. It is
        // filled before the release, while the ghost is still over them.
        std::set<int32_t> covered;
        for (const Collider* c : drag->Dummy->collidersInRange)
            if (const Segment* s = c->GetObject().GetComponent<Segment>())
                covered.insert(loop.Renderer()->GetSegmentIndex(*s));
        drops.clear();
        run.Feed(PointerSample::Phase::Up, run.ScreenOf(finger));
        // Comes after the release, so the gesture is finished even when the ghost covers a single
        // link and the position proves nothing.
        if (covered.size() < 2) continue;
        ++junctions;
        ASSERT_EQ(drops.size(), 1u) << d;
        EXPECT_EQ(drops[0].station, loop.Stations()[closing]) << "finger " << d << " from the station";
    }
    id.Reset();
    // Without this the test would pass if every position had been skipped.
    EXPECT_GT(junctions, 0) << "some drops were near the junction";
}

// A running train dragged onto another line's link moves there with its
// passengers and starts at the link's first station.
TEST(LocomotiveDragFromLineTest, TrainMovesToAnotherLineWithItsPassengers) {
    PanelRun run(Quiet);
    run.SpawnStationsUpTo(6);
    const auto& stations = run.controller->Stations();
    // The second line's two stations are of different kinds, so a passenger
    // for the far one's kind rides on when the train starts at the near one.
    size_t a = 2, b = 3;
    // Station a stays at 2 while b walks on until its kind differs. If stations 2 and 3 are of one
    // kind and 4 of another, b goes 2, 3, 4 and stops; if 2 and 3 differ already, b stays 3.
    for (size_t i = 2; i < stations.size() && stations[a]->StationType() == stations[b]->StationType(); ++i)
        b = i;
    ASSERT_NE(stations[a]->StationType(), stations[b]->StationType());
    run.BuildLine({0, 1});
    run.BuildLine({a, b});
    Line& from = run.Line(0);
    Line& to = run.Line(1);
    ASSERT_GE(to.Stations().size(), 2u);
    ASSERT_EQ(from.Locomotives().size(), 1u);
    ASSERT_EQ(to.Locomotives().size(), 1u);
    Locomotive& train = *from.Locomotives().front();
    // Slow from its next leg on, so the gesture ends well before the train
    // reaches a station of its old line (where the passengers would change).
    train.Speed = 0.2f;
    const StationModel* first = train.CurrentStation();
    auto clearOfStations = [&] {
        for (const Station* s : stations)
            if (Distance(s->Position().XY(), train.GetObject().Position().XY()) < 1.0f) return false;
        return true;
    };
    // A changed CurrentStation means the first leg is over and the train is on one timed at the
    // slow speed.
    ASSERT_TRUE(run.RunUntil(50, [&] { return train.CurrentStation() != first && clearOfStations(); }))
        << "the train is pressed between stations, where nothing else takes the touch";
    const int32_t wanted = stations[b]->StationType();
    train.AddPassenger(wanted);
    train.AddPassenger(wanted);
    // Read after the wait, as the train moves with each frame.
    const Vec2 press = run.ScreenOf(train.GetObject().Position().XY());
    run.Drag({press, run.LinkScreen(1, 0)});

    EXPECT_TRUE(from.Locomotives().empty());
    ASSERT_EQ(to.Locomotives().size(), 2u);
    // The same object changes lines, so the reference taken before the drag still names it.
    EXPECT_EQ(to.Locomotives().back(), &train);
    EXPECT_EQ(train.CurrentLine(), &to);
    EXPECT_EQ(train.CurrentStation(), to.Stations()[0]);
    EXPECT_EQ(train.Handler().Passengers.size(), 2u) << "its passengers ride along";
    EXPECT_EQ(train.Color(), to.Color());
    EXPECT_EQ(run.controller->LocomotivesCount(), 2) << "a move spends no spare train";
}

// A press on the body of a train standing at a station takes the train, not
// the station: the drag moves the train and starts no line.
TEST(LocomotiveDragFromLineTest, ATrainAtAStationIsTakenByAPressOnItsBody) {
    PanelRun run(Quiet);
    run.SpawnStationsUpTo(5);
    run.BuildLine({0, 1});
    run.BuildLine({2, 3});
    Line& from = run.Line(0);
    Line& to = run.Line(1);
    ASSERT_EQ(from.Locomotives().size(), 1u);
    Locomotive& train = *from.Locomotives().front();
    Station& at = *from.Stations()[0];
    // Puts the train on the station, so that the press could be meant for either.
    train.ReplaceToStation(at, from);
    // A copy, to compare with the line's list after the drag.
    const std::vector<Station*> stations = from.Stations();
    run.Drag({run.ScreenOf(train.GetObject().Position().XY()), run.LinkScreen(1, 0)});
    EXPECT_EQ(train.CurrentLine(), &to);
    EXPECT_EQ(from.Stations(), stations) << "the station's line is untouched";
    // A drag taken by the station would have given one of the idle lines its first stations.
    for (const Line* line : run.controller->Lines())
        if (line != &from && line != &to) {
            EXPECT_TRUE(line->Stations().empty()) << "no line was started";
        }
}

// Trains resumed from a saved game are draggable like new ones.
TEST(LocomotiveDragFromLineTest, ResumedTrainIsDraggable) {
    // Lives outside the block, so the first run is gone before the second starts from its save.
    std::string saved;
    {
        PanelRun run(Quiet);
        run.SpawnStationsUpTo(5);
        run.BuildLine({0, 1});
        run.BuildLine({2, 3});
        ASSERT_EQ(run.Line(0).Locomotives().size(), 1u);
        // The progress is read from the store only after quitting.
        run.Quit();
        saved = run.store.Progress().value_or("");
    }
    PanelRun run(Quiet, {1280, 720}, saved);
    // No line is built in this run, so the line and its train can only come from the save.
    ASSERT_EQ(run.Line(0).Locomotives().size(), 1u);
    Locomotive& train = *run.Line(0).Locomotives().front();
    Line& target = run.Line(1);
    ASSERT_GE(target.Stations().size(), 2u);
    auto clearOfStations = [&] {
        for (const Station* s : run.controller->Stations())
            if (Distance(s->Position().XY(), train.GetObject().Position().XY()) < 1.0f) return false;
        return true;
    };
    ASSERT_TRUE(run.RunUntil(50, clearOfStations));
    run.Drag({run.ScreenOf(train.GetObject().Position().XY()), run.LinkScreen(1, 0)});
    EXPECT_EQ(train.CurrentLine(), &target);
    EXPECT_TRUE(run.Line(0).Locomotives().empty());
}

} // namespace
} // namespace octo
