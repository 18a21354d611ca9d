// The desktop keys and window habits in a city: Space, 1 and 2 change the
// speed as the buttons do, a window sent to the background pauses until the
// player resumes, and Escape goes to the menu with the game saved.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "game/sound/SoundBoard.h"
#include "game/week/UpgradeHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/WindowEvent.h"
#include "ui/DropDownMenu.h"

namespace octo {
namespace {

using testing::CityRun;

// Raises key and window events on a running city and reads back the results: time scale, speed
// menu, active scene and stored values. Most tests raise an event, run a frame so that the scene
// can react, then check. The saving test goes further and starts a second city from what the first
// one stored. This helper raises a key-down event alone, with no release after it.
void Press(CityRun& run, Key key) {
    run.engine.WindowEvents().Raise({WindowEvent::Kind::KeyDown, key});
}

TEST(DesktopKeysTest, KeysChangeTheSpeedAsTheButtonsDo) {
    CityRun run;
    run.Start();
    DropDownMenu& speed = *run.engine.ActiveScene()->FindComponent<DropDownMenu>();
    Time& time = run.engine.GetTime();
    struct Step {
        Key key;
        float scale;
        State shown;
    };
    // Each row builds on the state the row before it left. Space pauses a running game and
    // otherwise returns to the speed from before the pause, which is 2 the first time and 1 the
    // second.
    const Step steps[] = {
        {Key::Digit2, 2, State::SpeedUp}, {Key::Space, 0, State::Pause}, {Key::Space, 2, State::SpeedUp},
        {Key::Digit1, 1, State::Play},    {Key::Space, 0, State::Pause}, {Key::Space, 1, State::Play},
    };
    for (const Step& s : steps) {
        Press(run, s.key);
        run.Run(CityRun::kFrame);
        EXPECT_EQ(time.Scale(), s.scale) << "key " << static_cast<int>(s.key);
        EXPECT_EQ(speed.state(), s.shown) << "key " << static_cast<int>(s.key);
    }
}

TEST(DesktopKeysTest, BackgroundPausesUntilThePlayerResumes) {
    for (auto kind : {WindowEvent::Kind::FocusLost, WindowEvent::Kind::Minimized}) {
        CityRun run;
        run.Start();
        run.Progress().SpeedUp();
        run.engine.WindowEvents().Raise({kind, Key::Space});
        run.Run(3);
        EXPECT_EQ(run.engine.GetTime().Scale(), 0.0f);
        Press(run, Key::Space);
        EXPECT_EQ(run.engine.GetTime().Scale(), 2.0f) << "back to the speed chosen before";
    }
}

TEST(DesktopKeysTest, SpeedKeysWaitForTheWeekEndChoice) {
    CityRun run([](LevelProperties& p) {
        // Intervals of 1000 lie far beyond the 70 that this test runs for.
        p.PassengersInterval = 1000;
        p.StationsInterval = 1000;
    });
    run.Start();
    run.Run(70);
    // The keys prove nothing unless the choice is open: outside it, the last key pressed, Digit2,
    // would leave the scale at 2.
    ASSERT_TRUE(run.engine.ActiveScene()->FindComponent<UpgradeHandler>()->IsChoosing());
    for (Key key : {Key::Space, Key::Digit1, Key::Digit2})
        Press(run, key);
    EXPECT_EQ(run.engine.GetTime().Scale(), 0.0f);
}

TEST(DesktopKeysTest, EscapeSavesAndGoesToTheMenu) {
    // A short interval makes passengers appear within the brief run below, so there is something
    // to save.
    CityRun run([](LevelProperties& p) { p.PassengersInterval = 0.5f; });
    bool menuBuilt = false;
    run.engine.RegisterScene("Menu", [&](Scene&) { menuBuilt = true; });
    run.Start();
    run.Run(3);
    const size_t waiting = run.WaitingPassengers();
    ASSERT_GT(waiting, 0u);
    Press(run, Key::Escape);
    run.Run(CityRun::kFrame);
    EXPECT_TRUE(menuBuilt);
    // Read before Quit, so that the saved game comes from Escape and not from closing the run.
    const std::string saved = run.store.Progress().value_or("");
    run.Quit();

    CityRun again({}, saved);
    again.Start();
    // At least as many, because the count was taken before the frame that handled Escape, and more
    // passengers may have appeared since.
    EXPECT_GE(again.WaitingPassengers(), waiting) << "the passengers of the left game are back";
}

TEST(DesktopKeysTest, MTurnsTheSoundOffAndOnAndTheChoiceIsStored) {
    CityRun run;
    run.Start();
    Object* label = run.engine.ActiveScene()->Find("sound-off");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->ActiveSelf());
    Press(run, Key::M);
    run.Run(CityRun::kFrame);
    EXPECT_EQ(run.store.GetInt(SoundBoard::MutedKey), 1);
    EXPECT_TRUE(label->ActiveSelf()) << "the player sees the sound is off";
    Press(run, Key::M);
    run.Run(CityRun::kFrame);
    EXPECT_EQ(run.store.GetInt(SoundBoard::MutedKey), 0);
    EXPECT_FALSE(label->ActiveSelf());
}

} // namespace
} // namespace octo
