// While game time stands still the player is told so, edits still show at
// once, and a game continued from the menu waits for the player's first tap.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "city/GameController.h"
#include "game/progress/UserProgress.h"
#include "game/week/UpgradeHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "scenes/TrainOverStation.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"
#include "ui/PanelRun.h"
#include "ui/PausedLabel.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::PanelRun;
using testing::Quiet;

std::string Shown(Object& label) {
    return label.GetComponent<Text>()->GetText();
}

float Scale(CityRun& run) {
    return run.engine.GetTime().Scale();
}

TEST(PausedLabel, SaysPausedExactlyWhileThePlayerHoldsTheGame) {
    PanelRun run(Quiet);
    Object& label = run.Find("paused");
    EXPECT_EQ(Shown(label), "");
    run.Tap(run.UiScreen("pause"));
    EXPECT_EQ(Shown(label), PausedLabel::kWording);
    run.Tap(run.UiScreen("play"));
    EXPECT_EQ(Shown(label), "");
    // The window going to the background pauses through the same switch.
    run.Progress().Pause();
    run.engine.Step(CityRun::kFrame);
    EXPECT_EQ(Shown(label), PausedLabel::kWording);
    run.Progress().PauseOff();
    // The week-end dialog explains its own stop.
    run.Run(70 + CityRun::kFrame);
    ASSERT_TRUE(run.Scene().FindComponent<UpgradeHandler>()->IsChoosing());
    ASSERT_EQ(Scale(run), 0);
    EXPECT_EQ(Shown(label), "");
}

// A line drawn while paused gets its train at once: it stands on its first
// station, drawn over it, and the stations' pulse plays out instead of
// freezing on them.
TEST(PausedLabel, EditsWhilePausedShowAtOnce) {
    PanelRun run(Quiet);
    run.Tap(run.UiScreen("pause"));
    run.BuildLine({0, 1});
    ASSERT_EQ(run.Line(0).Locomotives().size(), 1u);
    run.Run(1);
    ASSERT_EQ(Scale(run), 0);
    Locomotive& train = *run.Line(0).Locomotives().front();
    const auto* cue = train.GetObject().GetComponent<TrainOverStation>();
    ASSERT_TRUE(cue);
    EXPECT_TRUE(cue->Raised());
    EXPECT_LT(train.BodySprite->Z(), 0) << "in front of the station";
    for (size_t id : {0u, 1u}) {
        Object& station = run.controller->Stations().at(id)->GetObject();
        EXPECT_FALSE(station.GetComponent<Animator>()->IsPlaying()) << "station " << id;
        EXPECT_EQ(station.LocalScale(), Vec3::One()) << "station " << id;
    }
    run.Tap(run.UiScreen("play"));
    run.Run(2);
    EXPECT_FALSE(cue->Raised()) << "running, it is drawn under stations as before";
    EXPECT_EQ(train.BodySprite->Z(), 0);
}

// A game to continue, as a city scene leaves it.
std::string SavedGame() {
    CityRun first(Quiet);
    first.Start();
    first.controller->UpdateProgress();
    first.Run(CityRun::kFrame);
    first.Quit();
    return first.store.Progress().value();
}

TEST(PausedLabel, AGameContinuedFromTheMenuWaitsForTheFirstTap) {
    const std::string saved = SavedGame();
    struct Case {
        const char* what;
        bool continued; // opened by the menu's Continue
        bool hasSave;
        bool startsPaused;
    };
    for (const Case& c : {Case{"continued", true, true, true}, Case{"opened by name", false, true, false},
                          Case{"nothing to continue", true, false, false}}) {
        SCOPED_TRACE(c.what);
        CityRun run(Quiet, c.hasSave ? std::optional<std::string>(saved) : std::nullopt);
        if (c.continued) run.Progress().AskResumePaused();
        run.Start();
        run.Run(2);
        Object& label = *run.engine.ActiveScene()->Find("paused");
        EXPECT_EQ(Scale(run), c.startsPaused ? 0 : 1);
        EXPECT_EQ(Shown(label), c.startsPaused ? PausedLabel::kWording : "");
        if (!c.startsPaused) continue;
        // A tap on the map (no camera hook here: screen points are world points).
        run.engine.Input().Feed({PointerSample::Phase::Down, {60, 60}});
        run.engine.Step(CityRun::kFrame);
        run.engine.Input().Feed({PointerSample::Phase::Up, {60, 60}});
        run.engine.Step(CityRun::kFrame);
        EXPECT_EQ(Scale(run), 1);
        EXPECT_EQ(Shown(label), "");
        // From then on a pause is the player's own: a tap on the map keeps it.
        run.Progress().Pause();
        run.engine.Input().Feed({PointerSample::Phase::Down, {60, 60}});
        run.engine.Step(CityRun::kFrame);
        run.engine.Input().Feed({PointerSample::Phase::Up, {60, 60}});
        run.engine.Step(CityRun::kFrame);
        EXPECT_EQ(Scale(run), 0);
    }
}

} // namespace
} // namespace octo
