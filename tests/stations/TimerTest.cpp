/*
 * Runs short scripts against a station's timer and checks which callbacks came, when the first
 * came and what fill remains; a separate test checks how a layout group places its children. Each
 * table entry becomes its own test: the body builds a new scene, hands the script two counting
 * callbacks, lets it step the frames and compares the outcome with the entry. The layout test
 * keeps one parent and changes its children and columns step by step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "stations/LayoutGroup.h"
#include "stations/StationScene.h"
#include "stations/Timer.h"

namespace octo {
namespace {

using testing::StationScene;

// One scripted countdown: `script` drives the timer of a fresh station (the
// scene runs in 1/8 s frames); afterwards a and b have been called that many
// times, first at those seconds (-1: never), and the fill is `fill`.
struct TimerCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::function<void(Timer&, StationScene&, std::function<void()> a, std::function<void()> b)> script;
    int aCalls;
    double aAt;
    int bCalls;
    float fill;
};

// GoogleTest finds this by argument lookup for its messages; without it a case would print as raw
// bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerCases, Script) {
    const TimerCase& c = GetParam();
    StationScene world;
    // The station has no passengers, so nothing but the script starts or stops its timer.
    Timer& timer = *world.AddStation().Timer;
    Time& time = world.GetEngine().GetTime();
    int aCalls = 0;
    int bCalls = 0;
    double aAt = -1;
    const double t0 = time.Now();
    c.script(
        timer, world,
        [&] {
            // The old count is tested, so later calls leave the time of the first one in place.
            if (aCalls++ == 0) aAt = time.Now() - t0;
        },
        [&] { ++bCalls; });
    EXPECT_EQ(aCalls, c.aCalls);
    EXPECT_NEAR(aAt, c.aAt, 1e-6);
    EXPECT_EQ(bCalls, c.bCalls);
    EXPECT_NEAR(timer.TimerAmount(), c.fill, 1e-4f);
}

const TimerCase kTimerCases[] = {
    {"SecondStartWhileRunningIsIgnored",
     [](Timer& t, StationScene& w, auto a, auto b) {
         // b is offered at 4 s and dropped; a at 10 s shows the first countdown went on
         // undisturbed.
         t.StartTimer(10, a);
         w.Run(4);
         t.StartTimer(10, b);
         w.Run(10);
     },
     1, 10.0, 0, 1.0f},
    {"StopThenStartRunsFromEmptyForTheWholeDuration",
     [](Timer& t, StationScene& w, auto a, auto b) {
         t.StartTimer(10, b);
         w.Run(6);
         t.StopTimer();
         t.StartTimer(10, a);
         w.Run(12);
     },
     1, 16.0, 0, 1.0f},
    {"StopDiscardsWithoutCallingBack",
     [](Timer& t, StationScene& w, auto a, auto) {
         t.StartTimer(2, a);
         w.Run(1);
         t.StopTimer();
         w.Run(5);
     },
     0, -1.0, 0, 0.0f},
    {"StartFromASetValueFillsTheRestOverTheWholeDuration",
     [](Timer& t, StationScene& w, auto a, auto) {
         t.SetValue(0.6f);
         t.StartTimer(10, a);
         w.Run(5);
     },
     0, -1.0, 0, 0.8f},
    {"StartFromASetValueCompletesAtTheFullDuration",
     [](Timer& t, StationScene& w, auto a, auto) {
         // Ends at 10 s; filling at the usual 0.1 per second would end it at 4 s.
         t.SetValue(0.6f);
         t.StartTimer(10, a);
         w.Run(12);
     },
     1, 10.0, 0, 1.0f},
    {"CompletedCountdownIsHeldUntilStopped",
     [](Timer& t, StationScene& w, auto a, auto b) {
         // The end at 1 s does not free the timer, so b's start at 2 s is ignored.
         t.StartTimer(1, a);
         w.Run(2);
         t.StartTimer(1, b);
         w.Run(2);
     },
     1, 1.0, 0, 1.0f},
    {"StopAfterCompletionAllowsANewCountdown",
     [](Timer& t, StationScene& w, auto a, auto b) {
         t.StartTimer(1, b);
         w.Run(2);
         t.StopTimer();
         t.StartTimer(1, a);
         w.Run(2);
     },
     1, 3.0, 1, 1.0f},
    {"StopWhileIdleOnlyClearsTheFill",
     [](Timer& t, StationScene& w, auto, auto) {
         t.SetValue(0.3f);
         t.StopTimer();
         w.Run(1);
     },
     0, -1.0, 0, 0.0f},
    {"PausedGameTimeHoldsTheFill",
     [](Timer& t, StationScene& w, auto a, auto) {
         t.StartTimer(4, a);
         w.Run(1);
         w.GetEngine().GetTime().SetScale(0);
         w.Run(10);
     },
     0, -1.0, 0, 0.25f},
    {"DoubleSpeedHalvesTheRealTime",
     [](Timer& t, StationScene& w, auto a, auto) {
         w.GetEngine().GetTime().SetScale(2);
         t.StartTimer(4, a);
         w.Run(1);
     },
     0, -1.0, 0, 0.5f},
    // a: the last seconds announced; b: the countdown's end.
    {"LastSecondsAreAnnouncedOnceBeforeTheEnd",
     [](Timer& t, StationScene& w, auto a, auto b) {
         t.LastSecondsBegan.SubscribeForever(a);
         t.StartTimer(10, b);
         w.Run(12);
     },
     1, 7.125, 1, 1.0f},
    {"ARestartedCountdownAnnouncesAgainAndAStoppedOneNever",
     [](Timer& t, StationScene& w, auto a, auto) {
         // One subscription serves both countdowns. The first stops at 5 s, too early to announce;
         // the second starts at 10 s and announces 7.125 s later, by elapsed time and not by the
         // fill. After 9 s the fill is 0.6 + 0.4 * 0.9 = 0.96.
         t.LastSecondsBegan.SubscribeForever(a);
         t.StartTimer(10, nullptr);
         w.Run(5);
         t.StopTimer();
         w.Run(5);
         t.SetValue(0.6f); // restored from a save: the rest spread over the whole duration
         t.StartTimer(10, nullptr);
         w.Run(9);
     },
     1, 17.125, 0, 0.96f},
};

INSTANTIATE_TEST_SUITE_P(Timer, TimerCases, ::testing::ValuesIn(kTimerCases),
                         [](const auto& testInfo) { return testInfo.param.name; });

// --- the passengers' grid ------------------------------------------------------------

struct Cell {
    float x, y;
};

TEST(LayoutGroupTest, ChildrenFillRowsAndCloseGaps) {
    StationScene world;
    Object& parent = world.GetEngine().ActiveScene()->CreateObject("Layout");
    LayoutGroup& layout = parent.AddComponent<LayoutGroup>();
    layout.Offset = {1, 2};
    layout.CellSize = {0.5f, 0.25f};
    // Spacing is the step from one cell to the next, not a gap: x goes 1, 1.3, 1.6 although cells
    // are 0.5 wide. The negative y stacks rows downwards.
    layout.Spacing = {0.3f, -0.4f};
    layout.Columns = 3;
    layout.Refresh(); // no children: nothing to do

    std::vector<Object*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(&world.GetEngine().ActiveScene()->CreateObject("item"));
        // No Refresh follows, so AddItem must place the item itself.
        layout.AddItem(*items.back());
    }
    const Cell expected[] = {{1, 2}, {1.3f, 2}, {1.6f, 2}, {1, 1.6f}, {1.3f, 1.6f}, {1.6f, 1.6f}};
    for (size_t k = 0; k < items.size(); ++k) {
        Vec3 p = items[k]->LocalPosition();
        EXPECT_NEAR(p.x, expected[k].x, 1e-5f) << "item " << k;
        EXPECT_NEAR(p.y, expected[k].y, 1e-5f) << "item " << k;
        EXPECT_EQ(items[k]->LocalScale().x, 0.5f);
        EXPECT_EQ(items[k]->LocalScale().y, 0.25f);
    }

    // The layout is refreshed by hand after a child leaves; the rest keep their order.
    items.front()->SetParent(nullptr);
    layout.Refresh();
    for (size_t k = 1; k < items.size(); ++k) {
        Vec3 p = items[k]->LocalPosition();
        EXPECT_NEAR(p.x, expected[k - 1].x, 1e-5f) << "item " << k << " moves back one cell";
        EXPECT_NEAR(p.y, expected[k - 1].y, 1e-5f) << "item " << k << " moves back one cell";
    }

    // Item 3 is now third from the top, at 2 - 0.4 * 2 = 1.2.
    layout.Columns = 1;
    layout.Refresh();
    for (size_t k = 1; k < items.size(); ++k)
        EXPECT_NEAR(items[k]->LocalPosition().y, 2 - 0.4f * static_cast<float>(k - 1), 1e-5f)
            << "one per row";
}

} // namespace
} // namespace octo
