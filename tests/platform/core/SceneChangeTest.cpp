// Scene loading and shutdown: the change waits for the end of the frame, the
// old scene is torn down completely, and quitting runs the quit hook first.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// Subscribes to the engine's end-of-frame event while alive, as a saver would.
class EndOfFrameListener : public Recorder {
public:
    using Recorder::Recorder;
    int heard = 0;

protected:
    void Start() override {
        Recorder::Start();
        _subscription = GetEngine().EndOfFrame().Subscribe([this] { ++heard; });
    }

private:
    Subscription _subscription;
};

class SceneChange : public ::testing::Test {
protected:
    HookLog log;
    int builtA = 0, builtB = 0;
    std::unique_ptr<Engine> engine = MakeEngine();

    std::unique_ptr<Engine> MakeEngine() {
        auto e = MakeHeadlessEngine([this](Scene& s) {
            ++builtA;
            s.CreateObject("a").AddComponent<EndOfFrameListener>(log, "a");
        });
        e->RegisterScene("b", [this](Scene& s) {
            ++builtB;
            s.CreateObject("b").AddComponent<Recorder>(log, "b");
        });
        return e;
    }
};

TEST_F(SceneChange, LoadDuringUpdateSwitchesAfterTheFrameAndTearsDownTheOldScene) {
    engine->Step(1 / 60.f);
    Recorder* a = engine->ActiveScene()->Find("a")->GetComponent<Recorder>();
    a->onUpdate = [this](Recorder&) { EXPECT_TRUE(engine->LoadScene("b")); };
    log.clear();

    engine->Step(1 / 60.f);
    EXPECT_EQ(engine->ActiveScene()->Name(), "b");
    EXPECT_EQ(builtB, 1);
    // The old scene finished its frame, then got its teardown exactly once.
    EXPECT_EQ(LinesOf(log, "a"), (HookLog{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(engine->EndOfFrame().HasSubscribers());

    engine->Step(1 / 60.f);
    EXPECT_EQ(LinesOf(log, "b"), (HookLog{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_FALSE(engine->LoadScene("nowhere"));
    EXPECT_EQ(engine->ActiveScene()->Name(), "b");
}

TEST_F(SceneChange, LoadFromBuilderOrTeardownIsDeferredUntilTheCurrentSwitchEnds) {
    engine->RegisterScene("redirect", [this](Scene& s) {
        engine->LoadScene("b");
        s.CreateObject("after-load"); // the scene being built must still be usable
    });
    EXPECT_TRUE(engine->LoadScene("redirect"));
    EXPECT_EQ(engine->ActiveScene()->Name(), "b");

    Recorder* b = engine->ActiveScene()->Find("b")->GetComponent<Recorder>();
    b->onDestroy = [this](Recorder&) { engine->LoadScene("t"); };
    EXPECT_TRUE(engine->LoadScene("b"));
    engine->Step(1 / 60.f);
    EXPECT_EQ(engine->ActiveScene()->Name(), "t");
}

TEST_F(SceneChange, ShutdownRunsQuitHooksBeforeTeardownAndOnlyOnce) {
    engine->Step(1 / 60.f);
    engine->ActiveScene()->CreateObject("c").AddComponent<Recorder>(log, "c");
    engine->ApplicationQuitting().SubscribeForever([this] { log.push_back("engine:quitting"); });
    log.clear();

    engine->Shutdown();
    engine->Shutdown();
    EXPECT_EQ(log, (HookLog{"a:OnApplicationQuit", "c:OnApplicationQuit", "engine:quitting", "a:OnDisable",
                            "a:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(engine->EndOfFrame().HasSubscribers());
    EXPECT_FALSE(engine->LoadScene("b"));
    engine->Step(1 / 60.f); // a frame after shutdown does nothing
}

TEST_F(SceneChange, EndOfFrameIsRaisedOncePerFrameAfterLateUpdates) {
    engine->Step(1 / 60.f);
    auto* listener =
        dynamic_cast<EndOfFrameListener*>(engine->ActiveScene()->Find("a")->GetComponent<Recorder>());
    ASSERT_NE(listener, nullptr);
    int heardAtLateUpdate = -1;
    listener->onLateUpdate = [&](Recorder&) { heardAtLateUpdate = listener->heard; };
    engine->Step(1 / 60.f);
    EXPECT_EQ(heardAtLateUpdate, 1);
    EXPECT_EQ(listener->heard, 2);
}

} // namespace
} // namespace octo::testing
