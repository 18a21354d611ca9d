// The speed buttons look disabled while the speed cannot be changed (the
// week-end choice, a lost game) and come back as they were afterwards.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "city/GameController.h"
#include "game/week/UpgradeHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "stations/Station.h"
#include "ui/DropDownMenu.h"
#include "ui/EndOfWeek.h"
#include "ui/UpgradeButton.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::Quiet;

// Which of pause, play and speed-up are drawn with their disabled colour.
std::string LookDisabled(const DropDownMenu& speed) {
    std::string out;
    // Gives one character per button in the order pause, play, speed-up, with 'x' where the
    // image's tint equals that button's own disabled colour. So "-x-" means that only play looks
    // disabled, and "xxx" that all three do.
    for (const Button* b : {speed.pauseButton, speed.playButton, speed.speedUpButton})
        out += b->GetObject().GetComponent<Image>()->Tint() == b->DisabledColor() ? 'x' : '-';
    return out;
}

TEST(SpeedControl, ButtonsLookDisabledWhileTheWeekEndChoiceWaits) {
    CityRun run(Quiet);
    run.Start();
    DropDownMenu& speed = *run.engine.ActiveScene()->FindComponent<DropDownMenu>();
    // At normal speed the play button already wears the disabled colour, so the later checks
    // compare with this pattern and not with "---".
    EXPECT_EQ(LookDisabled(speed), "-x-");
    run.Run(70 + CityRun::kFrame);
    ASSERT_TRUE(run.engine.ActiveScene()->FindComponent<UpgradeHandler>()->IsChoosing());
    EXPECT_EQ(LookDisabled(speed), "xxx");
    EXPECT_TRUE(speed.playButton->Interactable()) << "only the look changes";

    // Pressed through the button's own handlers, as this run is a plain CityRun without the
    // interface raycast that PanelRun sets up.
    Button& choice = *run.engine.ActiveScene()->FindComponent<EndOfWeek>()->Buttons().front()->_button;
    choice.HandlePointerDown();
    choice.HandlePointerUp(true);
    run.Run(CityRun::kFrame);
    EXPECT_EQ(LookDisabled(speed), "-x-");
}

TEST(SpeedControl, ButtonsLookDisabledOnceTheGameIsLost) {
    CityRun run([](LevelProperties& p) {
        p.StartStations = 3;
        p.FullStationDuration = 3;
        Quiet(p);
    });
    run.Start();
    DropDownMenu& speed = *run.engine.ActiveScene()->FindComponent<DropDownMenu>();
    Station& full = *run.controller->Stations().front();
    // Adding one modulo 3 always gives a type other than the station's own, for example 0 gives 1
    // and 2 gives 0. Six passengers are one more than the 5 an ordinary station holds in the
    // station upgrade tests.
    for (int i = 0; i < 6; ++i)
        run.controller->SpawnPassenger(&full, (full.StationType() + 1) % 3);
    // Four seconds outlast the FullStationDuration of 3 set above, so the overfull station has
    // time to end the game.
    run.Run(4);
    ASSERT_TRUE(run.controller->IsGameOver());
    EXPECT_EQ(LookDisabled(speed), "xxx");
}

} // namespace
} // namespace octo
