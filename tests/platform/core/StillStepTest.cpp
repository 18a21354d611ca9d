// A paused engine whose step changed nothing says it is still, so that the
// main loop may stop stepping it; anything that could change the next step
// (input, time running, a frame that looked different or was not drawn, a
// component on real time, a tween or routine that acts without game time, a
// component about to start, a scene change, writes the store holds) says
// otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/FrameInput.h"
#include "platform/render/Display.h"
#include "platform/store/ForwardingStore.h"
#include "platform/tween/TweenSystem.h"

namespace octo {
namespace {

// A window whose frames look the same unless the test says otherwise.
class SameFrames final : public Display {
public:
    bool IsHeadless() const override { return false; }
    Vec2 Size() const override { return {640, 480}; }
    void Poll(std::vector<PointerSample>&, bool&) override {}
    void Render(Scene&) override {}
    bool LastFrameUnchanged() const override { return !changed; }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    bool changed = false;
};

class HoldingStore final : public testing::ForwardingStore {
public:
    bool HoldsWrites() const override { return holds; }
    bool holds = false;
};

// Runs whatever the test gives it in its Update.
class Hook final : public Component {
public:
    std::function<void(Hook&)> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

class Idle final : public Component {};

struct PausedEngine {
    SameFrames* display;
    HoldingStore* store;
    std::unique_ptr<Engine> engine;
    Hook* hook = nullptr;

    PausedEngine() {
        auto shown = std::make_unique<SameFrames>();
        auto kept = std::make_unique<HoldingStore>();
        display = shown.get();
        store = kept.get();
        engine = std::make_unique<Engine>(EngineServices{std::move(shown), std::move(kept), nullptr, 1});
        engine->RegisterScene("t",
                              [this](Scene& scene) { hook = &scene.CreateObject("o").AddComponent<Hook>(); });
        engine->RegisterScene("other", [](Scene&) {});
        engine->LoadScene("t");
        engine->GetTime().SetScale(0);
        Step(); // the scene's first step starts its components
    }
    void Step(const FrameInput& input = {}, bool draw = true) { engine->Step(1.0f / 60, input, draw); }
};

Routine EveryFrame() {
    for (;;)
        co_await NextFrame{};
}

Routine AfterSeconds(float seconds) {
    co_await WaitSeconds{seconds};
}

TEST(StillStep, APausedStepThatChangedNothingIsStillAndAnythingThatCouldChangeTheNextIsNot) {
    struct Case {
        const char* name;
        std::function<void(PausedEngine&, FrameInput&, bool& draw)> arrange;
        bool still;
    };
    const Case cases[] = {
        {"paused and settled", [](PausedEngine&, FrameInput&, bool&) {}, true},
        {"a delay and a routine waiting for game time",
         [](PausedEngine& p, FrameInput&, bool&) {
             p.engine->Tweens().Delay(1, [] {});
             p.engine->Tweens().Start(AfterSeconds(1));
             p.engine->Tweens().TweenFloat(0, 1, 1, [](float) {});
         },
         true},
        {"game time running", [](PausedEngine& p, FrameInput&, bool&) { p.engine->GetTime().SetScale(1); },
         false},
        {"a pointer sample entered",
         [](PausedEngine&, FrameInput& in, bool&) {
             in.pointer.push_back({PointerSample::Phase::Move, {3, 4}});
         },
         false},
        {"a key entered",
         [](PausedEngine&, FrameInput& in, bool&) {
             in.window.push_back({WindowEvent::Kind::KeyDown, Key::M});
         },
         false},
        {"the frame looked different", [](PausedEngine& p, FrameInput&, bool&) { p.display->changed = true; },
         false},
        {"the frame was not drawn", [](PausedEngine&, FrameInput&, bool& draw) { draw = false; }, false},
        {"a component on real time",
         [](PausedEngine& p, FrameInput&, bool&) {
             p.hook->onUpdate = [](Hook& h) { h.GetEngine().KeepStepping(); };
         },
         false},
        {"a routine waiting for the next frame",
         [](PausedEngine& p, FrameInput&, bool&) { p.engine->Tweens().Start(EveryFrame()); }, false},
        {"a loop without a wait",
         [](PausedEngine& p, FrameInput&, bool&) { p.engine->Tweens().Loop(0, [] {}); }, false},
        {"a tween made in the step, its first update to come",
         [](PausedEngine& p, FrameInput&, bool&) {
             p.hook->onUpdate = [](Hook& h) { h.GetEngine().Tweens().Delay(1, [] {}); };
         },
         false},
        {"a component made in the step, its start to come",
         [](PausedEngine& p, FrameInput&, bool&) {
             p.hook->onUpdate = [](Hook& h) {
                 h.GetScene().CreateObject("new").AddComponent<Idle>();
                 h.onUpdate = nullptr;
             };
         },
         false},
        {"the store holds writes", [](PausedEngine& p, FrameInput&, bool&) { p.store->holds = true; }, false},
        {"a scene change asked for in the step",
         [](PausedEngine& p, FrameInput&, bool&) {
             p.hook->onUpdate = [](Hook& h) { h.GetEngine().LoadScene("other"); };
         },
         false},
    };
    for (const Case& c : cases) {
        PausedEngine p;
        p.Step();
        ASSERT_TRUE(p.engine->Still()) << c.name << ": the paused scene should have settled";
        FrameInput input;
        bool draw = true;
        c.arrange(p, input, draw);
        p.Step(input, draw);
        EXPECT_EQ(p.engine->Still(), c.still) << c.name;
    }
}

// An inactive component waits for its start as long as it stays inactive;
// that is no reason to keep stepping.
TEST(StillStep, AComponentThatWaitsInactiveForItsStartDoesNotKeepTheEngineStepping) {
    PausedEngine p;
    Object& hidden = p.engine->ActiveScene()->CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Idle>();
    p.Step();
    p.Step();
    EXPECT_TRUE(p.engine->Still());
    hidden.SetActive(true);
    EXPECT_TRUE(p.engine->ActiveScene()->StartsPending());
}

// A rest moves the clocks exactly as the step it stands for would have.
TEST(StillStep, ARestMovesTheClocksAsAStepWouldAndRunsNothing) {
    PausedEngine resting, stepping;
    int updates = 0;
    resting.hook->onUpdate = [&](Hook&) { ++updates; };
    for (int i = 0; i < 7; ++i) {
        resting.engine->Rest(1.0f / 60);
        stepping.Step();
    }
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(resting.engine->GetTime().FrameCount(), stepping.engine->GetTime().FrameCount());
    EXPECT_EQ(resting.engine->GetTime().UnscaledNow(), stepping.engine->GetTime().UnscaledNow());
    EXPECT_EQ(resting.engine->GetTime().Now(), stepping.engine->GetTime().Now());
}

} // namespace
} // namespace octo
