#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GestureDriver.h"
#include "app/MainLoop.h"
#include "app/Recorder.h"
#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/WindowEvent.h"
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

// A window that hands on what the test queues, draws the same picture every
// frame after the first, and can lose it (uncovered, resized).
class QueueDisplay final : public Display {
public:
    bool IsHeadless() const override { return false; }
    Vec2 Size() const override { return size; }
    void Poll(std::vector<PointerSample>& pointer, bool&) override {
        pointer.insert(pointer.end(), samples.begin(), samples.end());
        samples.clear();
    }
    void TakeWindowEvents(std::vector<WindowEvent>& out) override {
        out.insert(out.end(), events.begin(), events.end());
        events.clear();
    }
    void Render(Scene&) override {
        unchanged = renders++ > 0;
        lost = false;
    }
    bool LastFrameUnchanged() const override { return unchanged; }
    bool NeedsFrame() const override { return lost; }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    Vec2 size{640, 480};
    std::vector<PointerSample> samples;
    std::vector<WindowEvent> events;
    int renders = 0;
    bool unchanged = false;
    bool lost = false;
};

class CountUpdates final : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// A paused game in a window paced by a clock the test moves.
struct PausedWindow {
    QueueDisplay* display;
    Engine engine;
    CountUpdates* counter = nullptr;
    std::chrono::steady_clock::time_point now{};
    std::vector<long> keySteps; // the step (frame count) each key entered in

    PausedWindow() : PausedWindow(std::make_unique<QueueDisplay>()) {}
    explicit PausedWindow(std::unique_ptr<QueueDisplay> shown)
        : display(shown.get()), engine({std::move(shown), CreateMemoryStore(), nullptr, 1}) {
        engine.RegisterScene(
            "t", [this](Scene& scene) { counter = &scene.CreateObject("o").AddComponent<CountUpdates>(); });
        engine.LoadScene("t");
        engine.GetTime().SetScale(0);
        engine.WindowEvents().SubscribeForever(
            [this](const WindowEvent&) { keySteps.push_back(engine.GetTime().FrameCount()); });
    }
    LoopSettings Settings() {
        LoopSettings settings;
        settings.fixedStep = false;
        settings.realTime = [this] { return now; };
        return settings;
    }
    // Frames of a 60 Hz display for `seconds` of real time.
    void Frames(MainLoop& loop, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            now += std::chrono::microseconds(16667);
            ASSERT_TRUE(loop.PacedFrame());
        }
    }
};

// Once a paused game has shown a frame that holds still, its frames do no
// step work: rest steps move the clocks and the step count on as steps
// would, until something arrives; that gets a full step, and so does a
// window that lost its picture or changed its size, a script's key coming
// due and the end of --seconds.
TEST(MainLoop, APausedWindowThatHoldsStillRestsUntilSomethingArrives) {
    struct Case {
        const char* name;
        std::function<void(PausedWindow&)> arrive; // after 0.5 s of rest; none: a scripted key at 1.0 s
    };
    const Case cases[] = {
        {"a pointer sample",
         [](PausedWindow& w) {
             w.display->samples.push_back({PointerSample::Phase::Move, {5, 5}});
         }},
        {"a key",
         [](PausedWindow& w) {
             w.display->events.push_back({WindowEvent::Kind::KeyDown, Key::M});
         }},
        {"the window uncovered", [](PausedWindow& w) { w.display->lost = true; }},
        {"a new size, with no event saying so",
         [](PausedWindow& w) {
             w.display->size = {480, 640};
         }},
        {"a scripted key", nullptr},
    };
    for (const Case& c : cases) {
        PausedWindow w;
        GestureScript script{"s.json", {}};
        if (!c.arrive) script.events.push_back({1.0, ScriptEvent::Kind::Key, Key::M});
        GestureDriver driver(script, [](const ScriptPoint&, std::string&) { return std::optional<Vec2>(); });
        LoopSettings settings = w.Settings();
        settings.seconds = 3;
        MainLoop loop(w.engine, settings, c.arrive ? nullptr : &driver);
        w.Frames(loop, 2.0 / 60); // the first picture, and the one that shows it holds
        ASSERT_TRUE(loop.Resting()) << c.name;
        const int updates = w.counter->updates;
        const long steps = loop.Steps();

        if (c.arrive) {
            w.Frames(loop, 0.5);
            EXPECT_EQ(w.counter->updates, updates) << c.name << ": a rest step did step work";
            EXPECT_EQ(loop.Steps(), steps + 30) << c.name;
            c.arrive(w);
            w.Frames(loop, 1.0 / 60);
            EXPECT_EQ(w.counter->updates, updates + 1) << c.name << ": what arrived got no step";
            // After input, a full step shows whether it changed anything.
            w.Frames(loop, 1.0 / 60);
        } else {
            // The wait for input ends at the key's time, and the key's step is a full one.
            EXPECT_NEAR(loop.RestWait(), MainLoop::kLongestRest, 1e-9);
            w.Frames(loop, 0.9);
            EXPECT_NEAR(loop.RestWait(), 1.0 - loop.Clock().Now(), 1e-4);
            EXPECT_LT(loop.RestWait(), MainLoop::kLongestRest);
            EXPECT_EQ(w.counter->updates, updates);
            w.Frames(loop, 0.1);
            // The key's step and the one after it, which shows it changed nothing.
            EXPECT_EQ(w.counter->updates, updates + 2) << c.name;
            EXPECT_EQ(w.keySteps, std::vector<long>{60}) << "the key's step, as in a run without rests";
        }
        EXPECT_EQ(w.engine.GetTime().FrameCount(), loop.Steps()) << c.name;
        EXPECT_TRUE(loop.Resting()) << c.name << ": nothing changed, so the rest goes on";
        // The end of --seconds comes at its step, as without rests.
        while (loop.PacedFrame())
            w.now += std::chrono::milliseconds(100); // the waits of a resting window
        EXPECT_EQ(loop.Steps(), 180) << c.name;
    }
}

// A component on real time keeps a paused window stepping in full.
TEST(MainLoop, APausedWindowWithSomethingOnRealTimeDoesNotRest) {
    PausedWindow w;
    class Ticking final : public Component {
    protected:
        void Update() override { GetEngine().KeepStepping(); }
    };
    w.engine.ActiveScene()->CreateObject("ticking").AddComponent<Ticking>();
    MainLoop loop(w.engine, w.Settings());
    w.Frames(loop, 0.5);
    EXPECT_FALSE(loop.Resting());
    EXPECT_EQ(loop.RestSteps(), 0);
    EXPECT_EQ(w.counter->updates, 30);
}

// A recording of a window that rested replays headless, every step in full,
// to the same steps: the keys enter at the same step and the run ends at the
// same count.
TEST(MainLoop, ARecordingOfARestingWindowReplaysStepForStep) {
    Recorder recorder;
    long steps = 0;
    std::vector<long> keySteps;
    {
        PausedWindow w;
        LoopSettings settings = w.Settings();
        settings.recorder = &recorder;
        settings.seconds = 2;
        MainLoop loop(w.engine, settings);
        w.Frames(loop, 0.75);
        w.now += std::chrono::milliseconds(37); // a wait that ended between two frames' slots
        w.display->events.push_back({WindowEvent::Kind::KeyDown, Key::M});
        w.Frames(loop, 1.0 / 60);
        w.Frames(loop, 0.5);
        w.display->events.push_back({WindowEvent::Kind::KeyDown, Key::M});
        while (loop.PacedFrame())
            w.now += std::chrono::milliseconds(100);
        EXPECT_GT(loop.RestSteps(), 100);
        steps = loop.Steps();
        keySteps = w.keySteps;
        ASSERT_EQ(keySteps.size(), 2u);
    }
    EXPECT_EQ(recorder.Steps(), steps);
    PausedWindow replay;
    GestureDriver driver(recorder.Script(),
                         [](const ScriptPoint&, std::string&) { return std::optional<Vec2>(); });
    LoopSettings settings;
    settings.seconds = recorder.End();
    MainLoop loop(replay.engine, settings, &driver);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.RestSteps(), 0);
    EXPECT_EQ(loop.Steps(), steps);
    EXPECT_EQ(replay.keySteps, keySteps);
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
