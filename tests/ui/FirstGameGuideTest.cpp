// The first games' walk-through: each step ends when the player has done it,
// the situations (a countdown ring, the week's end) come when they happen, a
// step done or skipped never comes back, and the game plays the same with it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/progress/UserProgress.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "stations/Station.h"
#include "ui/FirstGameGuide.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;
using testing::Quiet;
using Step = FirstGameGuide::Step;

std::optional<Step> Shown(CityRun& run) {
    return run.engine.ActiveScene()->FindComponent<FirstGameGuide>()->Shown();
}

bool Visible(CityRun& run, const std::string& name) {
    Object* obj = run.engine.ActiveScene()->Find(name);
    return obj && obj->ActiveInHierarchy();
}

bool Choosing(CityRun& run) {
    return run.engine.ActiveScene()->FindComponent<UpgradeHandler>()->IsChoosing();
}

// Two stations of different kinds among the first three.
std::pair<size_t, size_t> TwoKinds(CityRun& run) {
    const auto& s = run.controller->Stations();
    for (size_t a = 0; a < s.size(); ++a)
        for (size_t b = 0; b < s.size(); ++b)
            if (s[a]->StationType() != s[b]->StationType()) return {a, b};
    ADD_FAILURE() << "one kind of station only";
    return {0, 1};
}

TEST(FirstGameGuide, WalksThroughAFirstGameOneStepAtATime) {
    PanelRun run(Quiet);
    run.Run(1);
    EXPECT_EQ(Shown(run), Step::DrawLine);
    EXPECT_TRUE(Visible(run, "first-line-hint"));
    EXPECT_TRUE(Visible(run, "skip"));

    const auto [a, b] = TwoKinds(run);
    const size_t c = 3 - a - b;
    run.BuildLine({a, b});
    run.Run(CityRun::kFrame);
    EXPECT_EQ(Shown(run), Step::WatchTrain);
    EXPECT_EQ(run.store.GetInt(FirstGameGuide::FirstLineKey), 1);

    // Waiting alone does not end the step: a passenger must be delivered.
    run.Run(5);
    EXPECT_EQ(Shown(run), Step::WatchTrain);
    Station& from = *run.controller->Stations()[a];
    run.controller->SpawnPassenger(&from, run.controller->Stations()[b]->StationType());
    EXPECT_TRUE(run.RunUntil(30, [&] { return Shown(run) != Step::WatchTrain; }));
    EXPECT_EQ(Shown(run), Step::ExtendLine);

    // The finger leaves the end marker outwards first, so that it does not
    // cross the line's own last station on its way.
    Line& line = run.Line(0);
    std::optional<Vec2> end = MarkerGrabPoint(run.engine.Physics(), line, 1);
    ASSERT_TRUE(end);
    const Vec2 marker = run.ScreenOf(*end);
    const Vec2 out = marker + (marker - run.StationScreen(b)) * 2.0f;
    run.Drag({marker, out, run.StationScreen(c)});
    run.Run(CityRun::kFrame);
    ASSERT_EQ(line.Stations().size(), 3u);
    // Nothing to say until something happens.
    EXPECT_EQ(Shown(run), std::nullopt);
    EXPECT_FALSE(Visible(run, "first-line-hint"));
    EXPECT_FALSE(Visible(run, "skip"));

    // A station fills up: its ring shows the step, which ends once the
    // train has taken enough passengers off.
    Station& full = *line.Stations()[1];
    const int32_t wanted = line.Stations()[0]->StationType() != full.StationType()
                               ? line.Stations()[0]->StationType()
                               : line.Stations()[2]->StationType();
    while (static_cast<int32_t>(full.Passengers().size()) < full.MaxPassengers())
        run.controller->SpawnPassenger(&full, wanted);
    EXPECT_TRUE(run.RunUntil(2, [&] { return Shown(run) == Step::Countdown; }));
    EXPECT_TRUE(run.RunUntil(35, [&] { return Shown(run) != Step::Countdown; }));
    EXPECT_FALSE(run.controller->IsGameOver());
    EXPECT_EQ(Shown(run), std::nullopt);

    ASSERT_TRUE(run.RunUntil(70, [&] { return Choosing(run); }));
    run.Run(CityRun::kFrame);
    EXPECT_EQ(Shown(run), Step::WeekEnd);
    run.Tap(run.UiScreen("upgrade-Locomotive"));
    run.Run(CityRun::kFrame);
    EXPECT_FALSE(Choosing(run));
    EXPECT_EQ(Shown(run), std::nullopt);
    EXPECT_EQ(run.store.GetInt(FirstGameGuide::StepsKey), FirstGameGuide::kAllDone);
}

TEST(FirstGameGuide, StepsDoneInEarlierGamesNeverComeBack) {
    struct Case {
        const char* stored;
        std::optional<int64_t> firstLine, steps;
        std::optional<Step> atStart, atWeekEnd;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, Step::DrawLine, Step::WeekEnd},
        {"a line built before the walk-through existed", 1, std::nullopt, Step::WatchTrain, Step::WeekEnd},
        {"the first two steps", std::nullopt, 0b00011, Step::ExtendLine, Step::WeekEnd},
        {"the three first steps", std::nullopt, 0b00111, std::nullopt, Step::WeekEnd},
        {"all but the ring", std::nullopt, 0b10111, std::nullopt, std::nullopt},
        {"skipped", 1, FirstGameGuide::kAllDone, std::nullopt, std::nullopt},
        {"a value from elsewhere", std::nullopt, -1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CityRun run(Quiet);
        if (c.firstLine) run.store.SetInt(FirstGameGuide::FirstLineKey, *c.firstLine);
        if (c.steps) run.store.SetInt(FirstGameGuide::StepsKey, *c.steps);
        run.Start();
        run.Run(1);
        EXPECT_EQ(Shown(run), c.atStart);
        EXPECT_EQ(Visible(run, "skip"), c.atStart.has_value());
        ASSERT_TRUE(run.RunUntil(70, [&] { return Choosing(run); }));
        run.Run(CityRun::kFrame);
        EXPECT_EQ(Shown(run), c.atWeekEnd);
    }
}

TEST(FirstGameGuide, SkipEndsItForGood) {
    PanelRun run(Quiet);
    run.Run(1);
    ASSERT_EQ(Shown(run), Step::DrawLine);
    run.Tap(run.UiScreen("skip"));
    run.Run(CityRun::kFrame);
    EXPECT_EQ(Shown(run), std::nullopt);
    EXPECT_FALSE(Visible(run, "first-line-hint"));
    EXPECT_FALSE(Visible(run, "skip"));
    EXPECT_EQ(run.store.GetInt(FirstGameGuide::StepsKey), FirstGameGuide::kAllDone);
    ASSERT_TRUE(run.RunUntil(70, [&] { return Choosing(run); }));
    run.Run(CityRun::kFrame);
    EXPECT_EQ(Shown(run), std::nullopt) << "not even at the week's end";
}

// The walk-through only watches: the same gestures give the same game with
// it on screen and with it skipped (the skip's tap lands on an empty spot of
// the map in the other run, frame for frame).
TEST(FirstGameGuide, TheGamePlaysTheSameWithOrWithoutIt) {
    auto play = [](bool skip) {
        PanelRun run;
        run.Run(1);
        run.Tap(skip ? run.UiScreen("skip") : Vec2{300, 100});
        run.BuildLine({0, 1});
        run.Run(20);
        std::optional<Vec2> end = MarkerGrabPoint(run.engine.Physics(), run.Line(0), 1);
        EXPECT_TRUE(end);
        if (end) run.Drag({run.ScreenOf(*end), run.StationScreen(2)});
        run.Run(50);
        if (skip) {
            EXPECT_EQ(Shown(run), std::nullopt);
        }
        EXPECT_GT(run.Progress().Score(), 0) << "something happened";
        return run.store.Progress().value_or("");
    };
    const std::string shown = play(false), skipped = play(true);
    EXPECT_EQ(shown, skipped);
}

} // namespace
} // namespace octo
