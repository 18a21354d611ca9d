#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GestureDriver.h"
#include "app/MainLoop.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

struct HeadlessRun {
    Engine engine{{CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}};
    int quitHooks = 0;
    HeadlessRun() {
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
        engine.ApplicationQuitting().SubscribeForever([this] { ++quitHooks; });
    }
};

TEST(MainLoop, SecondsCountGameTimeAndKeepRunningWhilePaused) {
    struct Case {
        float scale;
        double seconds;
        long steps;
    };
    // Every step is 1/60 s of game time: at double speed a second of game
    // time is still 60 steps (two per frame); a paused game still ends
    // after the same number of real seconds.
    const Case cases[] = {{1, 1, 60}, {2, 1, 60}, {0, 1, 60}, {1, 10, 600}, {1, 0.01, 1}};
    for (const Case& c : cases) {
        HeadlessRun run;
        run.engine.GetTime().SetScale(c.scale);
        LoopSettings settings;
        settings.seconds = c.seconds;
        MainLoop loop(run.engine, settings);
        EXPECT_EQ(loop.Run(), 0);
        EXPECT_EQ(run.engine.GetTime().FrameCount(), c.steps)
            << "scale " << c.scale << ", " << c.seconds << " s";
        EXPECT_EQ(loop.Steps(), c.steps);
        EXPECT_NEAR(run.engine.GetTime().Now(), c.scale > 0 ? c.steps / 60.0 : 0, 1e-4);
        EXPECT_EQ(run.quitHooks, 1) << "scale " << c.scale;
    }
}

// A window whose frames hold still from the third on: it says so, and counts
// the waits the loop leaves to it.
class StillDisplay final : public Display {
public:
    bool IsHeadless() const override { return false; }
    Vec2 Size() const override { return {640, 480}; }
    void Poll(std::vector<PointerSample>&, bool&) override {}
    void Render(Scene&) override { ++renders; }
    bool LastFrameUnchanged() const override { return renders > 2; }
    void WaitForInput(double seconds) override {
        ++waits;
        Display::WaitForInput(seconds);
    }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    int renders = 0;
    int waits = 0;
};

// In a window, the wait between frames that changed nothing on screen ends
// early for input; frames that changed something keep their plain pace.
TEST(MainLoop, WindowWaitsForInputOnlyWhileTheScreenHoldsStill) {
    auto owned = std::make_unique<StillDisplay>();
    StillDisplay& display = *owned;
    Engine engine({std::move(owned), CreateMemoryStore(), nullptr, 1});
    engine.RegisterScene("t", [](Scene&) {});
    engine.LoadScene("t");
    LoopSettings settings;
    settings.fixedStep = false;
    settings.seconds = 0.25; // at least five frames, however slow they are
    MainLoop loop(engine, settings);
    EXPECT_EQ(loop.Run(), 0);
    ASSERT_GE(display.renders, 5);
    // Not after the frames of the first two pictures, nor after the last
    // frame, which ends the run; a frame too short for a step draws nothing
    // new and waits too.
    EXPECT_EQ(display.waits, loop.Frames() - 3);
}

TEST(MainLoop, QuitRequestedByTheGameEndsTheRunThroughTheQuitHook) {
    HeadlessRun run;
    MainLoop loop(run.engine, LoopSettings{});
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(loop.Frame(1.0f / 60));
    run.engine.RequestQuit();
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(run.engine.GetTime().FrameCount(), 5);
    EXPECT_EQ(run.quitHooks, 1);
}

TEST(MainLoop, ScreenshotWithoutAWindowFailsNamingTheFile) {
    HeadlessRun run;
    LoopSettings settings;
    settings.screenshotPath = "shot.png";
    settings.screenshotAt = 0.5;
    MainLoop loop(run.engine, settings);
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(run.engine.GetTime().FrameCount(), 30);
    EXPECT_EQ(loop.Error().rfind("shot.png: ", 0), 0u) << loop.Error();
    EXPECT_EQ(run.quitHooks, 1);
}

TEST(MainLoop, UnresolvableScriptPointStopsTheRunBeforeItsFrame) {
    HeadlessRun run;
    GestureScript script{"s.json", {Gesture{0.5, {StationPoint{4}}, 0, 0}}};
    GestureDriver driver(script, [](const ScriptPoint&, std::string& error) -> std::optional<Vec2> {
        error = "unknown station 4";
        return std::nullopt;
    });
    LoopSettings settings;
    settings.seconds = 10;
    MainLoop loop(run.engine, settings, &driver);
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(run.engine.GetTime().FrameCount(), 29);
    EXPECT_NE(loop.Error().find("s.json: gestures[0].path[0]: unknown station 4"), std::string::npos)
        << loop.Error();
    EXPECT_EQ(run.quitHooks, 1);
}

TEST(MainLoop, ScriptTimeFollowsGameTimeAtDoubleSpeed) {
    HeadlessRun run;
    run.engine.GetTime().SetScale(2);
    GestureScript script{"s.json", {Gesture{1.0, {WorldPoint{{3, 4}}}, 0, 0}}};
    long pressFrame = -1;
    GestureDriver driver(script, [&](const ScriptPoint& p, std::string&) -> std::optional<Vec2> {
        pressFrame = run.engine.GetTime().FrameCount() + 1; // resolved just before its frame runs
        return std::get<WorldPoint>(p).position;
    });
    LoopSettings settings;
    settings.seconds = 2;
    MainLoop loop(run.engine, settings, &driver);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(pressFrame, 60); // the 60th step of 1/60 s, in the 30th frame
    EXPECT_TRUE(driver.Finished());
}

} // namespace
} // namespace octo
