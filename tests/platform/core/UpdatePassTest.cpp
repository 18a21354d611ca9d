// The per-frame passes call only what a component has: a kind with just one
// of Update and LateUpdate, or neither, among kinds that have both, leaves
// each pass calling exactly those that have its hook, in creation order,
// frame after frame (the scene drops a kind from a pass once it finds the
// empty hook). A component asleep is left out of the update pass until
// woken, and keeps its place in it.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

class UpdateOnly : public Component {
public:
    explicit UpdateOnly(HookLog& log) : _log(&log) {}

protected:
    void Update() override { _log->push_back("u:Update"); }

private:
    HookLog* _log;
};

class LateUpdateOnly : public Component {
public:
    explicit LateUpdateOnly(HookLog& log) : _log(&log) {}

protected:
    void LateUpdate() override { _log->push_back("l:LateUpdate"); }

private:
    HookLog* _log;
};

class NoHooks : public Component {};

// Logs its Update, falls asleep after it when told to, and runs `onUpdate`.
class Sleeper : public Component {
public:
    Sleeper(HookLog& log, std::string label) : _log(&log), _label(std::move(label)) {}
    bool sleepy = false;
    std::function<void()> onUpdate;
    void Wake() { WakeUpdate(); }

protected:
    void Update() override {
        _log->push_back(_label + ":Update");
        if (onUpdate) onUpdate();
        if (sleepy) SleepUpdate();
    }

private:
    HookLog* _log;
    std::string _label;
};

TEST(UpdatePasses, EachPassCallsTheComponentsThatHaveItsHookInCreationOrder) {
    HookLog log;
    auto engine = MakeHeadlessEngine();
    Scene& scene = *engine->ActiveScene();
    Object& o = scene.CreateObject("o");
    o.AddComponent<NoHooks>();
    o.AddComponent<Recorder>(log, "a");
    o.AddComponent<LateUpdateOnly>(log);
    o.AddComponent<NoHooks>();
    o.AddComponent<UpdateOnly>(log);
    Object& other = scene.CreateObject("other");
    other.AddComponent<Recorder>(log, "b");
    engine->Step(1 / 60.f);
    log.clear();

    const HookLog frame{"a:Update", "u:Update", "b:Update", "a:LateUpdate", "l:LateUpdate", "b:LateUpdate"};
    for (int f = 0; f < 3; ++f) {
        engine->Step(1 / 60.f);
        EXPECT_EQ(std::exchange(log, {}), frame) << "frame " << f;
    }
    // Switched off and on again, a kind keeps the hooks it has.
    other.SetActive(false);
    engine->Step(1 / 60.f);
    other.SetActive(true);
    log.clear();
    engine->Step(1 / 60.f);
    EXPECT_EQ(log, frame);
}

TEST(UpdatePasses, AComponentAsleepIsLeftOutUntilWokenAndKeepsItsPlace) {
    HookLog log;
    auto engine = MakeHeadlessEngine();
    Scene& scene = *engine->ActiveScene();
    Sleeper& a = scene.CreateObject("a").AddComponent<Sleeper>(log, "a");
    Sleeper& waker = scene.CreateObject("w").AddComponent<Sleeper>(log, "w");
    Object& leaving = scene.CreateObject("x");
    leaving.AddComponent<Sleeper>(log, "x");
    Sleeper& b = scene.CreateObject("b").AddComponent<Sleeper>(log, "b");
    engine->Step(1 / 60.f);
    a.sleepy = b.sleepy = true;
    auto frame = [&] {
        log.clear();
        engine->Step(1 / 60.f);
        return log;
    };
    EXPECT_EQ(frame(), (HookLog{"a:Update", "w:Update", "x:Update", "b:Update"}));
    EXPECT_EQ(frame(), (HookLog{"w:Update", "x:Update"}));
    // Another leaving the pass moves the sleepers' places in it.
    scene.Destroy(leaving);
    EXPECT_EQ(frame(), (HookLog{"w:Update"}));
    b.Wake();
    EXPECT_EQ(frame(), (HookLog{"w:Update", "b:Update"}));
    // Woken during the pass: later in it, in the same frame; earlier, in the next.
    waker.onUpdate = [&] {
        a.Wake();
        b.Wake();
    };
    EXPECT_EQ(frame(), (HookLog{"w:Update", "b:Update"}));
    waker.onUpdate = nullptr;
    EXPECT_EQ(frame(), (HookLog{"a:Update", "w:Update"}));
    // Asleep while switched off, it stays asleep when switched on again.
    a.GetObject().SetActive(false);
    a.GetObject().SetActive(true);
    EXPECT_EQ(frame(), (HookLog{"w:Update"}));
}

} // namespace
} // namespace octo::testing
