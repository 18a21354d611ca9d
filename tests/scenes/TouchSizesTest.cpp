// Every control a player can touch is at least 44 points across and every
// text at least 12 points high (points: the page's CSS pixels), on phones held
// either way, at their pixel densities, and on desktop windows; and all of it
// lies on the screen.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/ShownUi.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/MenuScene.h"
#include "ui/GameOverPanel.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::PanelRun;

struct Screen {
    Vec2 points;
    float pixelsPerPoint;
};

constexpr Screen kScreens[] = {
    {{360, 640}, 3},  {{640, 360}, 3},  {{360, 640}, 2},   {{412, 915}, 2.625f}, {{915, 412}, 2.625f},
    {{768, 1024}, 2}, {{1280, 720}, 1}, {{1920, 1080}, 1}, {{640, 480}, 1},
};

std::string Name(const Screen& s) {
    return std::to_string(int(s.points.x)) + "x" + std::to_string(int(s.points.y)) + "@" +
           std::to_string(s.pixelsPerPoint).substr(0, 5);
}

void ExpectFingerAndEyeSizes(Scene& scene, const Screen& screen, const std::string& what) {
    const Vec2 display = screen.points * screen.pixelsPerPoint;
    const ShownUi shown = MeasureShownUi(scene, display);
    EXPECT_FALSE(shown.targets.empty()) << what;
    for (const ShownUi::Target& t : shown.targets) {
        const std::string at = what + " " + t.name;
        EXPECT_GE(std::min(t.rect.width, t.rect.height) / screen.pixelsPerPoint, 44 - 0.01f) << at;
        EXPECT_GE(t.rect.x, -0.5f) << at;
        EXPECT_GE(t.rect.y, -0.5f) << at;
        EXPECT_LE(t.rect.x + t.rect.width, display.x + 0.5f) << at;
        EXPECT_LE(t.rect.y + t.rect.height, display.y + 0.5f) << at;
    }
    for (const ShownUi::Label& l : shown.labels)
        EXPECT_GE(l.pixels / screen.pixelsPerPoint, 12 - 0.01f)
            << what << " " << l.name << " \"" << l.text << "\"";
}

TEST(TouchSizes, TheMenusControlsAndTexts) {
    for (const Screen& screen : kScreens) {
        const Vec2 display = screen.points * screen.pixelsPerPoint;
        Engine engine({CreateHeadlessDisplay(int(display.x), int(display.y), screen.pixelsPerPoint),
                       CreateMemoryStore(), nullptr, 1});
        std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
        engine.RegisterScene("menu", [&progress](Scene& s) { BuildMenuScene(s, *progress); });
        engine.LoadScene("menu");
        engine.Step(1 / 60.0f);
        ExpectFingerAndEyeSizes(*engine.ActiveScene(), screen, "menu " + Name(screen));
        engine.Shutdown();
    }
}

// The playing screen with the walk-through, a built line whose clear badge
// shows, and paused; then the week-end dialog; then the game-over card.
TEST(TouchSizes, TheCitysControlsAndTextsInPlayAndInItsDialogs) {
    for (const Screen& screen : kScreens) {
        const std::string name = Name(screen);
        PanelRun run(testing::Quiet, screen.points * screen.pixelsPerPoint, std::nullopt,
                     screen.pixelsPerPoint);
        run.SpawnStationsUpTo(2);
        run.Run(PanelRun::kFrame);
        run.BuildLine({0, 1});
        run.Tap(run.UiScreen("pause"));
        run.Tap(run.UiScreen("line-0"));
        EXPECT_TRUE(run.Find("clear-0").ActiveInHierarchy()) << name;
        ExpectFingerAndEyeSizes(run.Scene(), screen, "playing " + name);

        run.Tap(run.UiScreen("play"));
        run.Run(70);
        ASSERT_TRUE(run.Find("end-of-week").ActiveInHierarchy()) << name;
        ExpectFingerAndEyeSizes(run.Scene(), screen, "week end " + name);

        run.Scene().FindComponent<GameOverPanel>()->Show(123);
        run.Run(5);
        ExpectFingerAndEyeSizes(run.Scene(), screen, "game over " + name);
    }
}

} // namespace
} // namespace octo
