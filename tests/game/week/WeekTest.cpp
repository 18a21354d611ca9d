// The week on the real city scene: the clock's phases, the week-end dialog,
// the rewards and the speed they resume at, and what a pause freezes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "city/CityRun.h"
#include "game/week/Clock.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "platform/json/JsonDocument.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "trains/Locomotive.h"
#include "ui/DropDownMenu.h"
#include "ui/EndOfWeek.h"
#include "ui/UpgradeButton.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::Quiet;
// Several tests run to one frame short of an event and then one frame more, which pins the event
// to a single step.
constexpr float kFrame = CityRun::kFrame;

// Gathers the parts of the running scene that the tests read and press. It holds references into
// the scene, so it must not outlive the run; the tests build it after Start.
struct Week {
    explicit Week(CityRun& run)
        : clock(*run.engine.ActiveScene()->FindComponent<Clock>()),
          dialog(*run.engine.ActiveScene()->FindComponent<EndOfWeek>()),
          speed(*run.engine.ActiveScene()->FindComponent<DropDownMenu>()) {}
    std::string Title() const { return dialog._title->GetText(); }
    // Searches the dialog's buttons whether or not the dialog is shown, and returns null if none
    // has the type. The line limit test relies on that null to see that a choice is gone.
    UpgradeButton* ButtonOf(UpgradeType type) const {
        for (UpgradeButton* b : dialog.Buttons())
            if (b->Type() == type) return b;
        return nullptr;
    }
    // A tap on the button, as the input system delivers it.
    void Tap(UpgradeType type) const {
        UpgradeButton* button = ButtonOf(type);
        // A failed ASSERT leaves only this function, not the test that called it, so the caller
        // goes on after a missing button.
        ASSERT_NE(button, nullptr) << UpgradeTypeName(type);
        button->_button->HandlePointerDown();
        button->_button->HandlePointerUp(true);
    }
    Clock& clock;
    EndOfWeek& dialog;
    DropDownMenu& speed;
};

TEST(WeekTest, SeventyGameSecondsEndTheFirstWeek) {
    CityRun run(Quiet);
    run.Start();
    Week week(run);
    EXPECT_EQ(week.clock.DayName(), "SUN");
    EXPECT_EQ(week.dialog.Buttons().size(), 3u);
    // A day and its night take 10 s together, so seven of them, numbered 0 to 6, fill the 70 s.
    // One frame earlier it is still the night of day 6, a Saturday.
    run.Run(70 - kFrame);
    EXPECT_FALSE(week.dialog.IsShown());
    EXPECT_EQ(week.clock.DayName(), "SAT");
    run.Run(kFrame);
    EXPECT_TRUE(week.dialog.IsShown());
    EXPECT_EQ(week.Title(), "Week 1");
    // A scale of 0 stops game time while the dialog is open, so day 7 cannot run on before a
    // choice is made.
    EXPECT_EQ(run.engine.GetTime().Scale(), 0.0f);
    EXPECT_EQ(week.speed.state(), State::Pause);
    // The game already stands, so pause cannot be pressed, while play and double speed remain open
    // to the player.
    EXPECT_FALSE(week.speed.pauseButton->Interactable());
    EXPECT_TRUE(week.speed.playButton->Interactable());
    EXPECT_TRUE(week.speed.speedUpButton->Interactable());
    EXPECT_EQ(week.clock.GetState(), (ClockState{true, 7})) << "the next day has begun and waits";
}

TEST(WeekTest, EachChoiceGrantsItsRewardAndResumesAtTheChosenSpeed) {
    struct Case {
        UpgradeType type;
        bool doubleSpeed;
    };
    for (Case c : {Case{UpgradeType::Locomotive, false}, Case{UpgradeType::Line, true},
                   Case{UpgradeType::Station, false}, Case{UpgradeType::Locomotive, true}}) {
        SCOPED_TRACE(std::string(UpgradeTypeName(c.type)) + (c.doubleSpeed ? " at double speed" : ""));
        // Each case gets a city of its own, so rewards and speed from one case cannot leak into
        // the next.
        CityRun run(Quiet);
        run.Start();
        Week week(run);
        if (c.doubleSpeed)
            week.speed.SpeedUp();
        else
            week.speed.Play();
        run.Run(c.doubleSpeed ? 35 : 70); // 70 s of game time either way
        ASSERT_TRUE(week.dialog.IsShown());
        // The counts are read before the tap, since a city starts with trains and lines of its own
        // and only the difference shows the reward.
        const int32_t trains = run.controller->LocomotivesMax();
        const size_t lines = run.controller->Lines().size();
        const int32_t upgrades = run.controller->StationsUpgrade();

        week.Tap(c.type);
        EXPECT_FALSE(week.dialog.IsShown());
        // The comparison adds 1 for the chosen type and 0 for the others, so these three checks
        // also show that a choice grants nothing besides its own reward.
        EXPECT_EQ(run.controller->LocomotivesMax(), trains + (c.type == UpgradeType::Locomotive));
        EXPECT_EQ(run.controller->Lines().size(), lines + (c.type == UpgradeType::Line));
        EXPECT_EQ(run.controller->StationsUpgrade(), upgrades + (c.type == UpgradeType::Station));
        // The dialog had set the scale to 0. It must return to the speed that was running before,
        // 2 or 1, and not simply to normal speed.
        EXPECT_EQ(run.engine.GetTime().Scale(), c.doubleSpeed ? 2.0f : 1.0f);
        EXPECT_EQ(week.speed.state(), c.doubleSpeed ? State::SpeedUp : State::Play);
        // One choice a week: a second tap on the hidden dialog grants nothing.
        week.Tap(UpgradeType::Station);
        EXPECT_EQ(run.controller->StationsUpgrade(), upgrades + (c.type == UpgradeType::Station));
    }
}

TEST(WeekTest, LineChoiceIsWithdrawnAtTheLineLimitForGood) {
    CityRun run([](LevelProperties& p) {
        Quiet(p);
        p.Lines.resize(4); // three start lines: one more allowed
    });
    run.Start();
    Week week(run);
    run.Run(70);
    ASSERT_NE(week.ButtonOf(UpgradeType::Line), nullptr);
    week.Tap(UpgradeType::Line);
    EXPECT_EQ(run.controller->Lines().size(), 4u);
    // The fourth line uses up the limit, so the button leaves the list at once and not only at the
    // next week end.
    EXPECT_EQ(week.ButtonOf(UpgradeType::Line), nullptr);
    // A second week is played to show that the withdrawn choice does not come back when the dialog
    // opens again.
    run.Run(70);
    ASSERT_TRUE(week.dialog.IsShown());
    EXPECT_EQ(week.Title(), "Week 2");
    ASSERT_EQ(week.dialog.Buttons().size(), 2u);
    EXPECT_EQ(week.dialog.Buttons()[0]->Type(), UpgradeType::Locomotive);
    EXPECT_EQ(week.dialog.Buttons()[1]->Type(), UpgradeType::Station);
}

// A stored game whose clock is set to `clock` (a real snapshot of Madrid otherwise).
std::string SavedWithClock(bool isDay, int cycles) {
    CityRun first(Quiet);
    first.Start();
    first.controller->UpdateProgress();
    first.Run(kFrame);
    first.Quit();
    JsonDocument saved = ParseJsonOrNull(first.store.Progress().value());
    const JsonEdit clock = saved.Edit()["_savedGame"]["clock"];
    // Emptying the object first drops whatever the snapshot held for the clock, so the two values
    // set below are all that is loaded.
    clock.SetEmptyObject();
    clock["isDay"] = isDay;
    clock["cycles"] = cycles;
    return saved.Dump();
}

TEST(WeekTest, GameResumedInTheNightOfDayThirteenEndsWeekTwo) {
    // Day 13 is the last of the second week: 13 % 7 = 6 is a Saturday, and day 14 begins once the
    // night's 5 s are over.
    CityRun run(Quiet, SavedWithClock(false, 13));
    run.Start();
    Week week(run);
    EXPECT_EQ(week.clock.DayName(), "SAT");
    EXPECT_FALSE(week.clock.IsDay());
    run.Run(5 - kFrame); // the night starts again from its beginning
    EXPECT_FALSE(week.dialog.IsShown());
    run.Run(kFrame);
    ASSERT_TRUE(week.dialog.IsShown());
    EXPECT_EQ(week.Title(), "Week 2");
}

// The week ends while a finger draws a line: the dialog waits for the finger
// (a save meanwhile offers the choice again on resume), the line is drawn
// to the end, and the dialog opens when the finger lifts.
TEST(WeekTest, AWeekEndWaitsForTheFingerThatDrawsALine) {
    CityRun run(Quiet);
    run.Start();
    Week week(run);
    ASSERT_GE(run.controller->Stations().size(), 2u);
    // This stops one second short of the week's end, so that the drag is under way when the week
    // runs out.
    run.Run(69);
    run.engine.Input().SetDragThreshold(0.1f);
    // Each sample is followed by one frame, so the drag is handled step by step, and game time
    // moves on a little with it.
    auto feed = [&](PointerSample::Phase phase, Vec2 p) {
        run.engine.Input().Feed({phase, p});
        run.engine.Step(kFrame);
    };
    const Vec2 from = run.StationPoint(0), to = run.StationPoint(1);
    feed(PointerSample::Phase::Down, from);
    // Four moves take the finger 40% of the way, so it rests between the two stations with the
    // line unfinished.
    for (int k = 1; k <= 4; ++k)
        feed(PointerSample::Phase::Move, Lerp(from, to, 0.1f * static_cast<float>(k)));
    run.Run(2); // the finger rests past the week's end
    EXPECT_FALSE(week.dialog.IsShown());
    // The running clock has already gone on to day 7, while the state to be saved still names the
    // night of day 6. A game resumed from it plays that night again and reaches the week's end;
    // saving day 7 would skip the reward.
    EXPECT_EQ(week.clock.GetState(), (ClockState{true, 7}));
    EXPECT_EQ(run.controller->GetGameState().clock, (ClockState{false, 6}))
        << "saved, it offers the choice again";

    // The remaining 60% is split so that no step is longer than 0.3: a distance of 4 gives 8 steps
    // over 2.4 units. The last step lands exactly on the station.
    const int steps = static_cast<int>(std::ceil(Distance(from, to) / 0.5f));
    for (int k = 1; k <= steps; ++k)
        feed(PointerSample::Phase::Move, Lerp(Lerp(from, to, 0.4f), to, static_cast<float>(k) / steps));
    feed(PointerSample::Phase::Up, to);
    EXPECT_EQ(run.controller->Lines().at(0)->Stations().size(), 2u) << "the line was drawn to the end";
    // The finger is up now, and one more frame is run before the dialog is expected.
    run.engine.Step(kFrame);
    EXPECT_TRUE(week.dialog.IsShown());
    EXPECT_EQ(week.Title(), "Week 1");
    EXPECT_EQ(run.engine.GetTime().Scale(), 0.0f);
}

TEST(WeekTest, GameLeftAtAWeekEndOffersTheChoiceAgain) {
    std::string saved;
    {
        CityRun first(Quiet);
        first.Start();
        first.Run(70);
        ASSERT_TRUE(Week(first).dialog.IsShown());
        first.Quit();
        // The text is copied out before the first run is destroyed at the end of this block.
        saved = first.store.Progress().value();
    }
    CityRun run(Quiet, saved);
    run.Start();
    Week week(run);
    // Five seconds are one night. The dialog can be back this soon only if the game resumes in the
    // last night of the week; a fresh week would need 70 s.
    run.Run(5);
    ASSERT_TRUE(week.dialog.IsShown());
    EXPECT_EQ(week.Title(), "Week 1");
}

TEST(WeekTest, NegativeDayCountStartsAtDayZero) {
    ::testing::internal::CaptureStderr();
    CityRun run(Quiet, SavedWithClock(true, -3));
    run.Start();
    // Capturing ends right after Start, so the message about the bad count must appear while the
    // game is loaded, not later in play.
    const std::string err = ::testing::internal::GetCapturedStderr();
    Week week(run);
    EXPECT_NE(err.find("cycles -3"), std::string::npos) << err;
    // No time has run since Start, so this is the replaced value itself: the morning of day 0.
    EXPECT_EQ(week.clock.GetState(), (ClockState{true, 0}));
    EXPECT_EQ(run.controller->Stations().size(), 3u) << "the rest of the game is resumed";
}

TEST(WeekTest, DayCountAtTheLimitOfItsNumberKeepsTheClockRunning) {
    // The count is already the largest an int32_t can hold, so adding one for the next day would
    // overflow.
    CityRun run(Quiet, SavedWithClock(false, std::numeric_limits<int32_t>::max()));
    run.Start();
    Week week(run);
    // The 20 s are the 5 s left of the night, a full day and night of 10 s, and 5 s more, so the
    // day changes twice at the limit.
    run.Run(20); // the saved night ends, and the next day and night
    EXPECT_GE(week.clock.Cycles(), 0) << "never wraps to a negative day";
    EXPECT_FALSE(week.clock.DayName().empty());
}

TEST(WeekTest, PauseFreezesTheClockTrainsAndCountdownsAndPlayResumesThem) {
    CityRun run(Quiet);
    run.Start();
    Week week(run);
    // The line leaves out station 0, the one filled below, so no train carries its passengers off
    // while its countdown is watched.
    run.DrawLine({1, 2});
    ASSERT_EQ(run.controller->Locomotives().size(), 1u);
    const Object& train = run.controller->Locomotives().front()->GetObject();
    Station& full = *run.controller->Stations().front();
    // The passengers want a kind other than the station's own: at kind 2 they get (2 + 1) % 3 = 0.
    for (int i = 0; i < 5; ++i)
        full.AddPassenger((full.StationType() + 1) % 3);
    run.Run(2);
    week.speed.Pause();
    const float fill = full.GetState().stationTimer;
    const Quat hand = week.clock.Arrow->GetObject().LocalRotation();
    const Vec3 at = train.Position();
    // Without this check, a countdown that never started would pass the comparison after the pause
    // as well.
    ASSERT_GT(fill, 0.0f);
    // At normal speed 20 s would bring the clock to day 2, so the unchanged state below cannot be
    // a matter of too short a wait.
    run.Run(20);
    EXPECT_EQ(full.GetState().stationTimer, fill);
    EXPECT_EQ(train.Position(), at) << "the train stands";
    EXPECT_EQ(week.clock.Arrow->GetObject().LocalRotation().ZDegrees(), hand.ZDegrees());
    EXPECT_EQ(week.clock.GetState(), (ClockState{true, 0}));
    EXPECT_FALSE(week.speed.pauseButton->Interactable());

    week.speed.Play();
    run.Run(4);
    EXPECT_GT(full.GetState().stationTimer, fill);
    EXPECT_NE(train.Position(), at) << "the train runs on";
    EXPECT_EQ(week.clock.GetState(), (ClockState{false, 0})) << "2 + 4 s of play: the first night";
}

} // namespace
} // namespace octo
