// The per-frame passes call only what a component has: a kind with just one
// of Update and LateUpdate, or neither, among kinds that have both, leaves
// each pass calling exactly those that have its hook, in creation order,
// frame after frame (the scene drops a kind from a pass once it finds the
// empty hook).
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

} // namespace
} // namespace octo::testing
