/*
 * Checks which pointer samples and window events a gesture script produces, and in which frame. A
 * script and a function that turns script points into screen positions go into the driver; Play
 * then advances it frame by frame and ExpectSamples compares what came out. The simple tests use
 * Identity as that function, while those about unknown or hidden targets build one from
 * ScriptTargets with only the lookups they need. Events take a separate path through TakeEvents,
 * so their test runs its own loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/GestureDriver.h"
#include "app/ScriptTargets.h"

namespace octo {
namespace {

// Frames count from 1 and last 1/60 s each, so an action at 0.5 s belongs to frame 30 and one at
// 1.0 s to frame 60.
struct Sample {
    int frame;
    PointerSample::Phase phase;
    Vec2 at;
};

std::string Show(const std::vector<Sample>& samples) {
    std::ostringstream s;
    for (const Sample& x : samples)
        s << "  frame " << x.frame << " "
          << "DMU"[static_cast<int>(x.phase)] << " (" << x.at.x << ", " << x.at.y << ")\n";
    return s.str();
}

// World points stand for screen pixels here; the real mapping is the camera's.
std::optional<Vec2> Identity(const ScriptPoint& p, std::string& error) {
    // Only world points have a position here. A point of another kind gives an error text and no
    // value, which is how a resolver reports failure.
    if (const auto* w = std::get_if<WorldPoint>(&p)) return w->position;
    error = "unknown " + DescribePoint(p);
    return std::nullopt;
}

// Runs the driver for `frames` frames of 1/60 s, accumulating game time the
// way the engine does, and records every sample with its frame number.
std::vector<Sample> Play(GestureDriver& driver, int frames) {
    std::vector<Sample> all;
    double now = 0;
    std::vector<PointerSample> out;
    for (int frame = 1; frame <= frames; ++frame) {
        // The float nearest to 1/60 is slightly larger than 1/60, so 60 additions give just over
        // 1.0 and an action at 1.0 falls in frame 60, not 61.
        now += 1.0f / 60.0f;
        // Without this, samples from earlier frames would be recorded again under a later frame
        // number.
        out.clear();
        // A false result means the driver has stopped; samples from that last call are not
        // recorded.
        if (!driver.Advance(now, out)) break;
        for (const PointerSample& s : out)
            all.push_back({frame, s.phase, s.screen});
    }
    return all;
}

void ExpectSamples(const std::vector<Sample>& actual, const std::vector<Sample>& expected) {
    // The sizes must match before the loop indexes both lists. ASSERT leaves only this helper, so
    // the calling test continues after a failure.
    ASSERT_EQ(actual.size(), expected.size()) << "actual:\n"
                                              << Show(actual) << "expected:\n"
                                              << Show(expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Frame and phase must match exactly. Positions get a small tolerance because they are
        // computed from summed float time.
        bool same = actual[i].frame == expected[i].frame && actual[i].phase == expected[i].phase &&
                    std::abs(actual[i].at.x - expected[i].at.x) < 1e-3f &&
                    std::abs(actual[i].at.y - expected[i].at.y) < 1e-3f;
        EXPECT_TRUE(same) << "sample " << i << "\nactual:\n"
                          << Show({actual[i]}) << "expected:\n"
                          << Show({expected[i]});
    }
}

// The name becomes the prefix of the driver's error messages. The event list stays empty unless a
// test fills it.
GestureScript Script(std::vector<Gesture> gestures) {
    return GestureScript{"s.json", std::move(gestures)};
}

using P = PointerSample::Phase;

TEST(GestureDriver, TapPressesOnItsFrameAndLiftsOnTheNext) {
    // The two numbers after the path are the duration and the hold, both zero for a tap.
    GestureDriver driver(Script({Gesture{1.0, {WorldPoint{{10, 20}}}, 0, 0}}), Identity);
    ExpectSamples(Play(driver, 120), {{60, P::Down, {10, 20}}, {61, P::Up, {10, 20}}});
    EXPECT_TRUE(driver.Finished());
}

TEST(GestureDriver, DragMovesAtConstantSpeedOnePositionPerFrameThenRestsAndLifts) {
    // 60 px along an L over one second: one pixel per frame, the corner at frame 90.
    Gesture drag{1.0, {WorldPoint{{0, 0}}, WorldPoint{{30, 0}}, WorldPoint{{30, 30}}}, 1.0, 0.5};
    GestureDriver driver(Script({drag}), Identity);
    std::vector<Sample> expected = {{60, P::Down, {0, 0}}};
    for (int frame = 61; frame <= 120; ++frame) {
        float d = static_cast<float>(frame - 60);
        // d is the distance travelled: frame 75 gives 15, still on the first leg at (15, 0), and
        // frame 100 gives 40, which is (30, 10) past the corner.
        expected.push_back({frame, P::Move, d <= 30 ? Vec2{d, 0} : Vec2{30, d - 30}});
    }
    // The drag arrives in frame 120 and the hold adds 30 frames.
    expected.push_back({150, P::Up, {30, 30}}); // rests 0.5 s without moving
    ExpectSamples(Play(driver, 200), expected);
    EXPECT_TRUE(driver.Finished());
}

TEST(GestureDriver, DragWithoutHoldLiftsInTheFrameItArrives) {
    // Two units in two frames make one unit per frame. With no hold, frame 32 carries both the
    // last move and the lift, in that order.
    Gesture drag{0.5, {WorldPoint{{0, 0}}, WorldPoint{{2, 0}}}, 2.0 / 60.0, 0};
    Gesture tap{1.0, {WorldPoint{{5, 5}}}, 0, 0};
    GestureDriver driver(Script({drag, tap}), Identity);
    ExpectSamples(Play(driver, 100), {{30, P::Down, {0, 0}},
                                      {31, P::Move, {1, 0}},
                                      {32, P::Move, {2, 0}},
                                      {32, P::Up, {2, 0}},
                                      {60, P::Down, {5, 5}},
                                      {61, P::Up, {5, 5}}});
}

TEST(GestureDriver, UnknownStationStopsTheRunNamingIt) {
    ScriptTargets targets;
    targets.worldToScreen = [](Vec2 w) { return w; };
    targets.stationCentre = [](int id) -> std::optional<Vec2> {
        if (id == 0) return Vec2{1, 1};
        return std::nullopt;
    };
    GestureDriver driver(Script({Gesture{0.5, {StationPoint{0}}, 0, 0},
                                 Gesture{1.0, {StationPoint{0}, StationPoint{7}}, 0.5, 0}}),
                         MakePointResolver(targets));
    std::vector<Sample> samples = Play(driver, 120);
    // Only the first gesture leaves samples. The second starts at a known station, yet nothing of
    // it is recorded, because the unknown point on its path stops the run.
    ExpectSamples(samples, {{30, P::Down, {1, 1}}, {31, P::Up, {1, 1}}});
    EXPECT_TRUE(driver.Failed());
    // The numbers in the message count from 0, so this is the second point of the second gesture.
    EXPECT_NE(driver.Error().find("s.json: gestures[1].path[1]: unknown station 7"), std::string::npos)
        << driver.Error();
    std::vector<PointerSample> more;
    // A failure is final: later calls still return false and add no samples.
    EXPECT_FALSE(driver.Advance(5.0, more));
    EXPECT_TRUE(more.empty());
}

TEST(GestureDriver, ResolverNamesEveryUnknownTarget) {
    ScriptTargets targets;
    // Doubling shows which points are mapped: the world point (1, 2) becomes (2, 4), while the
    // button's position comes back unchanged because it is already on the screen.
    targets.worldToScreen = [](Vec2 w) { return w * 2.0f; };
    targets.uiElement = [](const std::string& name) -> std::optional<Vec2> {
        if (name == "play") return Vec2{100, 50};
        return std::nullopt;
    };
    PointResolver resolve = MakePointResolver(targets);
    std::string error;
    EXPECT_EQ(resolve(WorldPoint{{1, 2}}, error), (Vec2{2, 4}));
    EXPECT_EQ(resolve(UiPoint{"play"}, error), (Vec2{100, 50}));
    struct Case {
        ScriptPoint point;
        const char* message;
    };
    // The lookups for stations, markers, links and trains are not set at all, and each must still
    // end in a message instead of a call to an empty function.
    const Case cases[] = {{UiPoint{"pause"}, "unknown interface element \"pause\""},
                          {StationPoint{3}, "unknown station 3"},
                          {MarkerPoint{1, 0}, "unknown marker [1, 0]"},
                          {LinkPoint{2, 4}, "unknown link [2, 4]"},
                          {TrainPoint{0, 2}, "unknown train [0, 2]"}};
    for (const Case& c : cases) {
        // Cleared so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(resolve(c.point, error));
        EXPECT_EQ(error, c.message);
    }
}

// A hidden button is there but cannot be touched: tapping it does nothing and
// the script goes on, while a name the scene does not have still stops it.
TEST(GestureDriver, HiddenElementTapDoesNothingAndTheScriptGoesOn) {
    ScriptTargets targets;
    targets.worldToScreen = [](Vec2 w) { return w; };
    targets.uiElement = [](const std::string& name) -> std::optional<Vec2> {
        if (name == "play") return Vec2{100, 50};
        return std::nullopt;
    };
    // The element lookup finds neither "clear-0" nor "clear-9"; only this function tells a hidden
    // button from an unknown name.
    targets.uiHidden = [](const std::string& name) { return name == "clear-0"; };
    GestureDriver driver(
        Script({Gesture{0.5, {UiPoint{"clear-0"}}, 0, 0}, Gesture{1.0, {UiPoint{"play"}}, 0, 0},
                Gesture{1.5, {UiPoint{"clear-9"}}, 0, 0}}),
        MakePointResolver(targets));
    std::vector<Sample> samples = Play(driver, 120);
    ExpectSamples(samples, {{60, P::Down, {100, 50}}, {61, P::Up, {100, 50}}});
    EXPECT_TRUE(driver.Failed());
    EXPECT_NE(driver.Error().find("gestures[2].path[0]: unknown interface element \"clear-9\""),
              std::string::npos)
        << driver.Error();
}

// Recorded samples keep their frames: several may share one, a lift may come
// in the frame of its press, and the next recorded press may follow in the
// frame of the lift. Pixel points skip the resolver (which would map them).
TEST(GestureDriver, TimedGesturesSendEverySampleInTheFrameOfItsTime) {
    // Times are offsets from the start of the gesture. With no phases given, the first sample is
    // the press, the last the lift and those between are moves.
    auto timed = [](double at, std::vector<Vec2> points, std::vector<double> times, std::string phases = "") {
        Gesture g;
        g.at = at;
        g.pixels = true;
        for (Vec2 p : points)
            g.path.push_back(WorldPoint{p});
        g.times = std::move(times);
        g.phases = std::move(phases);
        return g;
    };
    // Shifts whatever passes through it by (1, 1). The recorded points keep their positions, and
    // only the plain tap at the end moves, from (9, 9) to (10, 10).
    auto offByOne = [](const ScriptPoint& p, std::string&) -> std::optional<Vec2> {
        return std::get<WorldPoint>(p).position + Vec2{1, 1};
    };
    // The first gesture ends at 0.5 + 0.1 = 0.6 s, just when the second starts, so frame 36
    // carries four samples. The phases "mm" make the third gesture two moves without a press or a
    // lift.
    GestureDriver driver(
        Script({timed(0.5, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {0, 0, 0.1, 0.1}),
                timed(0.6, {{5, 5}, {6, 6}}, {0, 0}), timed(1.0, {{7, 7}, {8, 8}}, {0, 0.5}, "mm"),
                Gesture{2.0, {WorldPoint{{9, 9}}}, 0, 0}}),
        offByOne);
    ExpectSamples(Play(driver, 130), {{30, P::Down, {1, 1}},
                                      {30, P::Move, {2, 2}},
                                      {36, P::Move, {3, 3}},
                                      {36, P::Up, {4, 4}},
                                      {36, P::Down, {5, 5}},
                                      {36, P::Up, {6, 6}},
                                      {60, P::Move, {7, 7}},
                                      {90, P::Move, {8, 8}},
                                      {120, P::Down, {10, 10}},
                                      {121, P::Up, {10, 10}}});
    EXPECT_TRUE(driver.Finished());
}

TEST(GestureDriver, EventsComeOutOnTheFrameOfTheirTime) {
    GestureScript script = Script({});
    script.events = {{0.5, ScriptEvent::Kind::Key, Key::Digit2, {}},
                     {0.5, ScriptEvent::Kind::Screen, Key::Space, {800, 600}},
                     {1.0, ScriptEvent::Kind::FocusLost, Key::Space, {}}};
    GestureDriver driver(script, Identity);
    std::vector<std::pair<int, WindowEvent>> events;
    std::vector<std::pair<int, Vec2>> screens;
    double now = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        now += 1.0f / 60.0f;
        std::vector<WindowEvent> out;
        std::optional<Vec2> screen;
        driver.TakeEvents(now, out, screen);
        for (const WindowEvent& e : out)
            events.push_back({frame, e});
        if (screen) screens.push_back({frame, *screen});
    }
    // Three events went in, but the screen size comes out through its own parameter, so only two
    // are window events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, 30);
    EXPECT_EQ(events[0].second.key, Key::Digit2);
    EXPECT_EQ(events[1].first, 60);
    EXPECT_EQ(events[1].second.kind, WindowEvent::Kind::FocusLost);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0], (std::pair<int, Vec2>{30, {800, 600}}));
    EXPECT_TRUE(driver.Finished());
}

} // namespace
} // namespace octo
