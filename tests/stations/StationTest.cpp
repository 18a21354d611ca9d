/*
 * Steps a station through game time in a test scene and reads back its timer, animator, events,
 * saved state and token positions. The fixture's station feeds counters through subscriptions; a
 * test changes passengers, presses or links, runs some frames and compares. Reaching capacity
 * starts the countdown and dropping below it clears it, so the order of passenger changes and runs
 * decides each expected fill. The last test builds a scene for each case and measures token
 * positions against rim and links.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/pools/Passenger.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/PointerEvent.h"
#include "scenes/Theme.h"
#include "stations/Route.h"
#include "stations/StationScene.h"
#include "stations/Timer.h"

namespace octo {
namespace {

using testing::StationScene;
// A frame is 1/8 s, exact in binary, so sums of frames land on times such as 0.25 s and a test can
// check the frame just before an end.
constexpr float kFrame = StationScene::kFrame;
constexpr float kDuration = StationScene::kDuration;

class StationTest : public ::testing::Test {
protected:
    void SetUp() override {
        station = &world.AddStation();
        station->FullStationTimeOver.SubscribeForever([this](Station&) { ++timeOvers; });
        station->StationUpgraded.SubscribeForever([this] { ++upgrades; });
        station->PointerEnter.SubscribeForever([this](Station&, PointerEvent&) { ++enters; });
    }
    float Fill() const { return station->Timer->TimerAmount(); }
    // Not the same as a nonzero fill: a station restored from a save shows its fill while no
    // countdown is held.
    bool Counting() const { return station->Timer->IsHeld(); }

    StationScene world;
    Station* station = nullptr;
    int timeOvers = 0;
    int upgrades = 0;
    int enters = 0;
    // Has no subscription in SetUp, because a long press reports to the handler given to that
    // PointedDown call.
    int longPresses = 0;
    PointerEvent pointer;
};

// --- the overcrowding countdown ---------------------------------------------------

TEST_F(StationTest, CountdownRunsWhileFullAndStopsBelowCapacity) {
    StationScene::AddPassengers(*station, 4);
    world.Run(1);
    EXPECT_FALSE(Counting()) << "four of five waiting";
    EXPECT_EQ(Fill(), 0.0f);

    StationScene::AddPassengers(*station, 1);
    world.Run(4);
    EXPECT_TRUE(Counting()) << "the fifth passenger fills the station";
    EXPECT_NEAR(Fill(), 0.4f, 1e-4f);

    // A restart here would show 0.1 after the next second instead of (4 + 1) / 10 = 0.5.
    StationScene::AddPassengers(*station, 1);
    world.Run(1);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f) << "the sixth passenger must not restart the countdown";

    StationScene::RemovePassengers(*station, 1);
    world.Run(1);
    EXPECT_NEAR(Fill(), 0.6f, 1e-4f) << "five left: still full";

    // No frame runs before the checks, so the removal itself has to stop the timer and clear the
    // fill.
    StationScene::RemovePassengers(*station, 1);
    EXPECT_FALSE(Counting());
    EXPECT_EQ(Fill(), 0.0f) << "four left: stopped and cleared";
    world.Run(kDuration);
    EXPECT_EQ(timeOvers, 0);
    EXPECT_EQ(station->Passengers().size(), 4u);
}

TEST_F(StationTest, RefillAfterAStopRunsAFreshFullLengthCountdown) {
    StationScene::AddPassengers(*station, 5);
    world.Run(kDuration - 2);
    // Removal and refill fall between two frames, so a station that compared its count once per
    // frame would miss the stop.
    StationScene::RemovePassengers(*station, 1);
    StationScene::AddPassengers(*station, 1);
    // Reaches 9.875 s of the new countdown; with 8 s carried over it would have ended after 2 s.
    world.Run(kDuration - kFrame);
    EXPECT_EQ(timeOvers, 0) << "the old countdown's 8 s must not carry over";
    EXPECT_LT(Fill(), 1.0f);
    world.Run(kFrame);
    EXPECT_EQ(timeOvers, 1);
    EXPECT_EQ(Fill(), 1.0f);
    world.Run(kDuration);
    EXPECT_EQ(timeOvers, 1) << "FullStationTimeOver is raised once";
}

TEST_F(StationTest, UpgradeStopsOrKeepsTheCountdownByTheNewCapacity) {
    Station& nine = world.AddStation();
    int nineUpgrades = 0;
    nine.StationUpgraded.SubscribeForever([&] { ++nineUpgrades; });
    // Six is above the capacity of five: a full station still accepts passengers, and the upgrade
    // weighs them all.
    StationScene::AddPassengers(*station, 6);
    StationScene::AddPassengers(nine, 9);
    world.Run(2);

    station->UpgradeStation();
    nine.UpgradeStation();
    EXPECT_EQ(station->MaxPassengers(), 8);
    EXPECT_FALSE(Counting()) << "6 < 8: the countdown stops";
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(nine.Timer->IsHeld()) << "9 >= 8: the countdown goes on";
    EXPECT_NEAR(nine.Timer->TimerAmount(), 0.2f, 1e-4f);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(nineUpgrades, 1);

    // Overwrites the last trigger, so reading Idle afterwards proves the second call set it again,
    // though capacity and event count stay put.
    StationScene::AnimatorOf(*station).SetTrigger("Probe");
    station->UpgradeStation();
    EXPECT_EQ(station->MaxPassengers(), 8) << "the upgrade happens once";
    EXPECT_EQ(upgrades, 1) << "a second upgrade raises no StationUpgraded";
    EXPECT_EQ(StationScene::AnimatorOf(*station).LastTrigger(), "Idle");

    // 6 + 2 = 8 reaches the new capacity, and one second from an empty fill gives 1 / 10 = 0.1.
    StationScene::AddPassengers(*station, 2);
    world.Run(1);
    EXPECT_NEAR(Fill(), 0.1f, 1e-4f) << "the eighth passenger fills an upgraded station";
}

TEST_F(StationTest, UpgradeHighlightGrowsOnceAndNeverOnAnUpgradedStation) {
    Animator& animator = StationScene::AnimatorOf(*station);
    station->HighlightStation(true);
    EXPECT_EQ(animator.LastTrigger(), "Grow");
    // A made-up trigger as a marker: if it is still the last one, the call after it fired nothing.
    animator.SetTrigger("Probe");
    station->HighlightStation(true);
    EXPECT_EQ(animator.LastTrigger(), "Probe") << "a second HighlightStation(true) fires no second Grow";
    station->HighlightStation(false);
    EXPECT_EQ(animator.LastTrigger(), "Less");

    station->UpgradeStation();
    animator.SetTrigger("Probe");
    station->HighlightStation(true);
    station->HighlightStation(false);
    EXPECT_EQ(animator.LastTrigger(), "Probe") << "an upgraded station neither grows nor shrinks";
}

// --- long press ----------------------------------------------------------------------

TEST_F(StationTest, LongPressFiresOnceAfterAQuarterSecondThenLocksOutEnters) {
    station->PointedDown([this](Station&) { ++longPresses; });
    world.Run(kFrame);
    EXPECT_EQ(longPresses, 0);
    station->OnPointerEnter(pointer);
    EXPECT_EQ(enters, 0) << "an enter while a press is timed is ignored";
    world.Run(kFrame);
    EXPECT_EQ(longPresses, 1) << "0.25 s after PointedDown";
    EXPECT_FALSE(station->IsLongPressTiming());

    world.Run(kFrame);
    station->OnPointerEnter(pointer);
    EXPECT_EQ(enters, 0) << "within the 0.25 s lockout";
    world.Run(kFrame);
    station->OnPointerEnter(pointer);
    EXPECT_EQ(enters, 1) << "the lockout ends 0.25 s after the press fired";
    world.Run(1);
    EXPECT_EQ(longPresses, 1);
}

TEST_F(StationTest, LongPressIsCancelledByExitOrUp) {
    station->PointedDown([this](Station&) { ++longPresses; });
    world.Run(kFrame);
    station->OnPointerExit(pointer);
    world.Run(1);
    EXPECT_EQ(longPresses, 0);

    station->PointedDown([this](Station&) { ++longPresses; });
    world.Run(kFrame);
    station->OnPointerUp(pointer);
    world.Run(1);
    EXPECT_EQ(longPresses, 0);

    station->OnPointerEnter(pointer);
    EXPECT_EQ(enters, 1) << "no lockout after a cancelled press";
    // Adds 10 where the cancelled handlers add 1, so a leftover one would turn the total into 11
    // or 12.
    station->PointedDown([this](Station&) { longPresses += 10; });
    world.Run(0.25f);
    EXPECT_EQ(longPresses, 10) << "only the handler of the press that completed runs";
}

TEST_F(StationTest, PausedGameFreezesLongPressAndCountdown) {
    StationScene::AddPassengers(*station, 5);
    world.Run(1);
    station->PointedDown([this](Station&) { ++longPresses; });
    // Frames keep running at scale 0 but add no game time, which both the press and the countdown
    // are measured in.
    world.GetEngine().GetTime().SetScale(0);
    world.Run(kDuration * 2);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(timeOvers, 0);
    EXPECT_NEAR(Fill(), 0.1f, 1e-4f);

    world.GetEngine().GetTime().SetScale(1);
    world.Run(0.25f);
    EXPECT_EQ(longPresses, 1);
    // 1 + 0.25 + 8.625 = 9.875 s of game time, one frame short of the end.
    world.Run(kDuration - 1.25f - kFrame);
    EXPECT_EQ(timeOvers, 0);
    world.Run(kFrame);
    EXPECT_EQ(timeOvers, 1);
}

// --- saving ----------------------------------------------------------------------------

TEST_F(StationTest, StateKeepsPassengersInOrderCapacityAndFill) {
    // Done first, so the eight passengers below exactly fill the station and start the countdown;
    // 2.5 s then give 0.25.
    station->UpgradeStation();
    for (int32_t wanted : {2, 1, 2, 1, 1, 2, 1, 2})
        station->AddPassenger(wanted);
    world.Run(2.5f);
    StationState state = station->GetState();
    EXPECT_EQ(state.stationId, 0);
    EXPECT_EQ(state.stationType, 0);
    EXPECT_EQ(state.maxPassengers, 8);
    EXPECT_EQ(state.passengers, (std::vector<int32_t>{2, 1, 2, 1, 1, 2, 1, 2}));
    EXPECT_NEAR(state.stationTimer, 0.25f, 1e-4f);

    Station& copy = world.AddStation();
    // SetState brings back capacity and fill but not passengers, so the caller adds them
    // afterwards, in saved order. The eighth starts the countdown, which must keep the restored
    // fill instead of clearing it.
    copy.SetState(state, {}, world.Stations());
    for (int32_t wanted : state.passengers)
        copy.AddPassenger(wanted);
    StationState back = copy.GetState();
    EXPECT_EQ(back.maxPassengers, 8);
    EXPECT_EQ(back.passengers, state.passengers);
    // Exact equality holds because no frame has run since the restore.
    EXPECT_EQ(back.stationTimer, state.stationTimer);
    EXPECT_EQ(StationScene::AnimatorOf(copy).LastTrigger(), "Idle")
        << "an upgraded station grows, then idles";
}

TEST_F(StationTest, StationSavedFullResumesItsFillAndTakesTheFullDurationToEnd) {
    StationState saved;
    saved.stationId = 0;
    saved.maxPassengers = 5;
    // The missing 0.4 is spread over ten seconds, 0.04 per second: after 5 s the fill is 0.6 + 0.2
    // = 0.8.
    saved.stationTimer = 0.6f;
    saved.passengers = {1, 2, 1, 2, 1};
    station->SetState(saved, {}, world.Stations());
    EXPECT_FLOAT_EQ(Fill(), 0.6f) << "shown at once";
    EXPECT_FALSE(Counting()) << "SetState starts no countdown";

    for (int32_t wanted : saved.passengers)
        station->AddPassenger(wanted);
    world.Run(kDuration / 2);
    EXPECT_NEAR(Fill(), 0.8f, 1e-4f);
    world.Run(kDuration / 2 - kFrame);
    EXPECT_EQ(timeOvers, 0) << "the remaining 40% still takes the full duration";
    world.Run(kFrame);
    EXPECT_EQ(timeOvers, 1);
}

// --- waiting tokens and end markers -----------------------------------------------

TEST_F(StationTest, TokensWaitOnASideNoEndMarkerPointsTo) {
    StationScene::AddPassengers(*station, 3);
    Line line;
    Line other;
    // Runs a frame before reading, so each value reflects the latest change of markers or rim.
    auto firstTokenX = [&] {
        world.Run(kFrame);
        return station->Passengers().front()->GetObject().LocalPosition().x;
    };
    const float right = firstTokenX();
    EXPECT_GT(right, 0.5f) << "to the right by default";

    station->Handler().CreateRoute(line, *station, Route::Right, 0, true, false);
    EXPECT_LT(firstTokenX(), -0.5f) << "a marker points right: the tokens go left";
    station->Handler().CreateRoute(other, *station, Route::TopLeft, 0, true, false);
    EXPECT_GT(firstTokenX(), 0.75f + 0.12f) << "markers on both sides: beyond a marker's reach";
    station->Handler().ClearLineEnding(line);
    station->Handler().ClearLineEnding(other);
    EXPECT_FLOAT_EQ(firstTokenX(), right) << "back where they were";
    // No passenger or marker changes here, so the upgrade alone must move the tokens out.
    station->UpgradeStation();
    EXPECT_GT(firstTokenX(), right + 0.1f) << "upgraded after they were laid out: clear of the heavier rim";
}

TEST_F(StationTest, ARefusalShakesAStationLongAtRestThenPutsItBack) {
    world.Run(1);
    ASSERT_NE(station->Body, nullptr);
    // A copy, since the shake moves Body; the last check is exact, so the shake must restore x and
    // not merely come near it.
    const Vec3 rest = station->Body->LocalPosition();
    station->Refuse();
    world.Run(kFrame);
    EXPECT_TRUE(station->IsShaking());
    EXPECT_NE(station->Body->LocalPosition().x, rest.x);
    world.Run(0.5f);
    EXPECT_FALSE(station->IsShaking());
    EXPECT_EQ(station->Body->LocalPosition().x, rest.x);
}

// Tokens never lie on a link: each keeps this far from every link's centre
// line (half the line's width and half a token, a little to spare).
constexpr float kTokenClearance = 0.19f;

// Ports go clockwise in steps of 45 degrees from straight up: number 0 is at 90 degrees, number 2
// at 0, pointing right.
float DistanceToRay(Vec2 p, Route port) {
    const float a = (90.0f - 45.0f * static_cast<float>(ToInt(port))) * kDeg2Rad;
    const Vec2 u{std::cos(a), std::sin(a)};
    // A link leaves the station one way only, so points behind it are measured to the centre. For
    // p = (-1, 0) and a ray to the right the dot product is -1, t becomes 0 and the distance 1,
    // not 0.
    const float t = std::max(0.0f, Dot(p, u));
    return Distance(p, u * t);
}

TEST(StationTokens, WaitClearOfEveryLinkAndOfTheUpgradedRim) {
    struct Case {
        const char* what;
        std::vector<Route> links;
        bool upgraded;
        Vec2 firstToken; // expected sign of the first token's place: +1 right/above, -1 left/below, 0 either
    };
    const std::vector<Case> cases{
        {"no link", {}, false, {1, 1}},
        {"a link to the right", {Route::Right}, false, {-1, 1}},
        {"a link down-right", {Route::BotomRight}, false, {-1, 1}},
        {"links both ways", {Route::Right, Route::Left}, false, {0, 1}},
        {"links both ways and up", {Route::Right, Route::Left, Route::Top}, false, {0, -1}},
        {"links on three diagonals", {Route::TopRight, Route::BotomRight, Route::TopLeft}, false, {1, 0}},
        {"upgraded", {}, true, {1, 1}},
        {"upgraded, links both ways", {Route::Right, Route::Left}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationScene fresh;
        Station& s = fresh.AddStation();
        StationScene::AddPassengers(s, 5);
        if (c.upgraded) s.UpgradeStation();
        // Held by pointer, so a Line handed to CreateRoute keeps its address while the vector
        // grows.
        std::vector<std::unique_ptr<Line>> lines;
        for (Route port : c.links) {
            lines.push_back(std::make_unique<Line>());
            s.Handler().CreateRoute(*lines.back(), s, port, 0, false, false);
        }
        fresh.Run(kFrame);
        const Vec3 first = s.Passengers().front()->GetObject().LocalPosition();
        // Compares sides only, so the exact place may change as long as the clearances below still
        // hold.
        if (c.firstToken.x != 0) {
            EXPECT_EQ(first.x > 0, c.firstToken.x > 0) << first.x;
        }
        if (c.firstToken.y != 0) {
            EXPECT_EQ(first.y > 0, c.firstToken.y > 0) << first.y;
        }
        // The heavier rim of an upgraded station reaches 0.6 from its centre.
        const float rim = c.upgraded ? 0.6f : 0.45f;
        // Checks every token, not just the first: its near edge, half a token in from its centre,
        // must not reach inside the rim.
        for (const Passenger* p : s.Passengers()) {
            const Vec2 at = p->GetObject().LocalPosition().XY();
            EXPECT_GE(Distance(at, Vec2{}) - theme::kTokenSize * 0.5f, rim) << at.x << "," << at.y;
            for (Route port : c.links)
                EXPECT_GE(DistanceToRay(at, port), kTokenClearance)
                    << "token at " << at.x << "," << at.y << " on the link of port " << ToInt(port);
        }
    }
}

} // namespace
} // namespace octo
