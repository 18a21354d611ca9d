// Every control a player can touch is at least 44 points across and every
// text at least 12 points high (points: the page's CSS pixels), on phones held
// either way, at their pixel densities, and on desktop windows; and all of it
// lies on the screen.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/CityTable.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/ShownUi.h"
#include "platform/render/UiRaycast.h"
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
    // The interface in one band across the top: its corners reach over the
    // top corners of the spawn area (a desktop window keeps that layout).
    bool band = false;
};

constexpr Screen kScreens[] = {
    {{360, 640}, 3},        {{640, 360}, 3},         {{360, 640}, 2},
    {{412, 915}, 2.625f},   {{915, 412}, 2.625f},    {{768, 1024}, 2},
    {{1280, 720}, 1, true}, {{1920, 1080}, 1, true}, {{640, 480}, 1},
};

// The sizes where a city's own name, number of lines and counters press on
// the layout hardest: the narrowest phone either way, a common phone, a
// tablet and the smallest desktop window.
constexpr Screen kTightScreens[] = {
    {{360, 640}, 3}, {{640, 360}, 3}, {{412, 915}, 2.625f}, {{768, 1024}, 2}, {{640, 480}, 1},
};

std::string Name(const Screen& s) {
    return std::to_string(int(s.points.x)) + "x" + std::to_string(int(s.points.y)) + "@" +
           std::to_string(s.pixelsPerPoint).substr(0, 5);
}

// Two controls overlap when one hides part of the other from a finger.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack && a.y + a.height > b.y + kSlack &&
           b.y + b.height > a.y + kSlack;
}

// `apart`: no two controls overlap (true where nothing stands over the
// screen that takes every touch, as a dialog's backdrop does).
void ExpectFingerAndEyeSizes(Scene& scene, const Screen& screen, const std::string& what,
                             bool apart = false) {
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
    for (size_t i = 0; apart && i < shown.targets.size(); ++i)
        for (size_t j = i + 1; j < shown.targets.size(); ++j)
            EXPECT_FALSE(Overlap(shown.targets[i].rect, shown.targets[j].rect))
                << what << " " << shown.targets[i].name << " and " << shown.targets[j].name;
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

// No interface lies over any place the spawn area can put a station at, so
// a finger reaches every station (a grid over the area, its edges included).
void ExpectSpawnAreaInTheOpen(PanelRun& run, const std::string& what) {
    Vec3 corners[4];
    run.Find("spawn-area").GetComponent<UiRect>()->GetPlayAreaWorldCorners(corners);
    constexpr int kSteps = 12;
    int covered = 0;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const Vec2 world{corners[0].x + (corners[2].x - corners[0].x) * i / kSteps,
                             corners[0].y + (corners[2].y - corners[0].y) * j / kSteps};
            const Vec2 at = run.ScreenOf(world);
            const Object* over = RaycastUi(run.Scene(), at, run.Display());
            if (over && ++covered <= 3)
                ADD_FAILURE() << what << ": a station at " << at.x << ", " << at.y << " lies under "
                              << over->Name();
        }
    EXPECT_EQ(covered, 0) << what;
}

// The playing screen with the walk-through, a built line whose clear badge
// shows, and paused; then the week-end dialog; then the game-over card. Each
// city brings its own name, number of lines and counters; Madrid goes through
// every screen, the others through the tight ones.
class TouchSizesInEveryCity : public ::testing::TestWithParam<std::string_view> {};

TEST_P(TouchSizesInEveryCity, TheControlsAndTextsInPlayAndInItsDialogs) {
    const std::string city{GetParam()};
    const std::span<const Screen> screens =
        city == kCities.front().name ? std::span<const Screen>(kScreens) : kTightScreens;
    for (const Screen& screen : screens) {
        const std::string name = city + " " + Name(screen);
        PanelRun run(testing::Quiet, screen.points * screen.pixelsPerPoint, std::nullopt,
                     screen.pixelsPerPoint, city);
        run.Run(PanelRun::kFrame);
        if (!screen.band) ExpectSpawnAreaInTheOpen(run, name);
        run.BuildLine({0, 1});
        run.Tap(run.UiScreen("pause"));
        run.Tap(run.UiScreen("line-0"));
        EXPECT_TRUE(run.Find("clear-0").ActiveInHierarchy()) << name;
        ExpectFingerAndEyeSizes(run.Scene(), screen, "playing " + name, true);

        run.Tap(run.UiScreen("play"));
        run.Run(70);
        ASSERT_TRUE(run.Find("end-of-week").ActiveInHierarchy()) << name;
        ExpectFingerAndEyeSizes(run.Scene(), screen, "week end " + name);

        run.Scene().FindComponent<GameOverPanel>()->Show(123);
        run.Run(5);
        ExpectFingerAndEyeSizes(run.Scene(), screen, "game over " + name);
    }
}

INSTANTIATE_TEST_SUITE_P(, TouchSizesInEveryCity, ::testing::ValuesIn([] {
                             std::vector<std::string_view> names;
                             for (const CityEntry& city : kCities)
                                 names.push_back(city.name);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string_view>& param) {
                             return std::string(param.param);
                         });

} // namespace
} // namespace octo
