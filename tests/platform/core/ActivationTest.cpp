// OnEnable/OnDisable as objects and components change state, and when Start
// runs relative to activation.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// Runs a headless engine with recording components that append label:hook lines to a shared log.
// Tests usually clear the log after setup, change some state or step a frame, and compare the
// lines that came out, which checks both the hooks called and their order.
class Activation : public ::testing::Test {
protected:
    HookLog log; // outlives the engine: teardown still logs
    std::unique_ptr<Engine> engine = MakeHeadlessEngine();
    Scene& scene = *engine->ActiveScene();

    // Hands over the lines so far and leaves the log empty, so the next check sees just what
    // happened since. Calls that ignore the result serve to discard setup lines.
    HookLog TakeLog() { return std::exchange(log, {}); }
};

// An object is active in the hierarchy when its own flag and those of its ancestors are set. Hooks
// follow that combined state, not the flag: with the child already off, switching the parent off
// logs the parent alone.
TEST_F(Activation, HierarchyChangesNotifyOnlyComponentsWhoseStateChanges) {
    Object& parent = scene.CreateObject("parent");
    Object& child = parent.CreateChild("child");
    Object& grandchild = child.CreateChild("grandchild");
    parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    grandchild.AddComponent<Recorder>(log, "g");
    TakeLog();

    // Steps act on the tree the earlier ones left behind, so reordering or removing one changes
    // what the later ones should log.
    struct Step {
        const char* what;
        std::function<void()> act;
        HookLog expected;
    };
    const Step steps[] = {
        {"child off", [&] { child.SetActive(false); }, {"c:OnDisable", "g:OnDisable"}},
        {"parent off", [&] { parent.SetActive(false); }, {"p:OnDisable"}},
        // The child switched itself off, so re-activating the parent leaves it off.
        {"parent on", [&] { parent.SetActive(true); }, {"p:OnEnable"}},
        {"child on", [&] { child.SetActive(true); }, {"c:OnEnable", "g:OnEnable"}},
        {"child on again", [&] { child.SetActive(true); }, {}},
        {"parent off, child moved out",
         [&] {
             // Switching the parent off disables three components. Moving the child to the root
             // then frees it and the grandchild from the inactive ancestor, so those two are
             // enabled again.
             parent.SetActive(false);
             child.SetParent(nullptr);
         },
         {"p:OnDisable", "c:OnDisable", "g:OnDisable", "c:OnEnable", "g:OnEnable"}},
        {"child moved under inactive parent",
         [&] { child.SetParent(&parent); },
         {"c:OnDisable", "g:OnDisable"}},
    };
    // The kept activity always agrees with the chain of active flags.
    auto walked = [](const Object& o) {
        // Works the answer out afresh from the flags, climbing to the root, where Parent() is
        // null.
        for (const Object* a = &o; a; a = a->Parent())
            if (!a->ActiveSelf()) return false;
        return true;
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(TakeLog(), step.expected) << step.what;
        for (const Object* o : {&parent, &child, &grandchild})
            EXPECT_EQ(o->ActiveInHierarchy(), walked(*o)) << step.what << ", " << o->Name();
    }
    // The child ends up under an inactive parent. The grandchild is inactive through its ancestors
    // while its own flag is still set.
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
}

// OnEnable needs two switches on, the component's and the object's. Toggling one while the other
// is off leaves the combined state as it was, so nothing is logged.
TEST_F(Activation, DisabledComponentStaysSilentWhileItsObjectToggles) {
    Object& obj = scene.CreateObject("obj");
    Recorder& r = obj.AddComponent<Recorder>(log, "r");
    r.SetEnabled(false);
    TakeLog();
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(TakeLog(), HookLog{});
    obj.SetActive(false);
    r.SetEnabled(true); // enabled, but the object is still off
    EXPECT_EQ(TakeLog(), HookLog{});
    obj.SetActive(true);
    EXPECT_EQ(TakeLog(), HookLog{"r:OnEnable"});
}

// Awake runs even under an inactive parent. OnEnable waits for the activation itself, and Start
// for the step after it, where it comes before the first Update.
TEST_F(Activation, ComponentOnInactiveObjectWaitsForActivationToEnableAndStart) {
    Object& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    Object& obj = parent.CreateChild("obj");
    obj.AddComponent<Recorder>(log, "r");
    engine->Step(1 / 60.f);
    engine->Step(1 / 60.f);
    EXPECT_EQ(TakeLog(), HookLog{"r:Awake"});

    parent.SetActive(true);
    EXPECT_EQ(TakeLog(), HookLog{"r:OnEnable"});
    engine->Step(1 / 60.f);
    EXPECT_EQ(TakeLog(), (HookLog{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(Activation, ComponentWaitingFramesForItsStartStartsWhicheverWayItBecomesReady) {
    // Frames in which nothing became ready pass the waiting ones by; each of
    // these changes must still bring them in. The component sits on `obj`,
    // under `holder`, under the inactive `off`.
    Object& off = scene.CreateObject("off");
    off.SetActive(false);
    Object& on = scene.CreateObject("on");
    using Act = std::function<void(Object & holder, Object & obj, Recorder & r)>;
    // The first two ways rely on the inactive `off` as the obstacle. The others move the holder
    // under `on` first, so that the object's or the component's own switch is what blocks the
    // start.
    struct Way {
        const char* what;
        Act hold; // keeps it from starting
        Act ready;
    };
    const Act nothing = [](Object&, Object&, Recorder&) {};
    const Way ways[] = {
        {"an ancestor activated", nothing, [&](Object&, Object&, Recorder&) { off.SetActive(true); }},
        {"moved under an active parent", nothing, [&](Object& h, Object&, Recorder&) { h.SetParent(&on); }},
        {"its object activated",
         [&](Object& h, Object& o, Recorder&) {
             h.SetParent(&on);
             o.SetActive(false);
         },
         [](Object&, Object& o, Recorder&) { o.SetActive(true); }},
        {"enabled",
         [&](Object& h, Object&, Recorder& r) {
             h.SetParent(&on);
             r.SetEnabled(false);
         },
         [](Object&, Object&, Recorder& r) { r.SetEnabled(true); }},
    };
    for (const Way& way : ways) {
        // The first way leaves `off` active, so it is switched back before a new holder is created
        // under it.
        off.SetActive(false);
        Object& holder = off.CreateChild(way.what);
        Object& obj = holder.CreateChild("obj");
        Recorder& r = obj.AddComponent<Recorder>(log, way.what);
        way.hold(holder, obj, r);
        // Several frames pass so that the component has been waiting for a while, not freshly
        // added, when it becomes ready.
        for (int f = 0; f < 3; ++f)
            engine->Step(1 / 60.f);
        EXPECT_FALSE(r.Started()) << way.what;
        TakeLog();
        way.ready(holder, obj, r);
        engine->Step(1 / 60.f);
        EXPECT_TRUE(r.Started()) << way.what;
        // Exactly one Update shows that the component joined in the first frame after becoming
        // ready and was not run twice in it.
        EXPECT_EQ(CountOf(TakeLog(), std::string(way.what) + ":Update"), 1) << way.what;
    }
}

TEST_F(Activation, StartRunsOnceByStartOrderThenCreationOrder) {
    // Creation order a..e; the order values put the spawner-like ones first.
    struct Made {
        const char* label;
        int order;
    };
    // Sorted by order value, with ties in creation order: -10 gives b and e, 0 gives a and c, 5
    // gives d.
    const Made made[] = {{"a", 0}, {"b", -10}, {"c", 0}, {"d", 5}, {"e", -10}};
    for (const Made& s : made)
        scene.CreateObject(s.label).AddComponent<Recorder>(log, s.label, s.order);
    TakeLog();

    engine->Step(1 / 60.f);
    HookLog starts;
    for (const auto& line : TakeLog())
        if (line.ends_with(":Start")) starts.push_back(line);
    EXPECT_EQ(starts, (HookLog{"b:Start", "e:Start", "a:Start", "c:Start", "d:Start"}));

    // Switching the object and then the component off and on re-enables the component twice, yet
    // Start must not run again.
    Object* a = scene.Find("a");
    a->SetActive(false);
    a->SetActive(true);
    a->GetComponent<Recorder>()->SetEnabled(false);
    a->GetComponent<Recorder>()->SetEnabled(true);
    engine->Step(1 / 60.f);
    EXPECT_EQ(CountOf(TakeLog(), "a:Start"), 0);
}

TEST_F(Activation, StartIsHeldBackWhenAnEarlierStartSwitchesTheComponentOff) {
    Object& panel = scene.CreateObject("panel");
    // Order -1 makes the controller start ahead of the two components that give no order, so it
    // can switch them off while their own Start is still pending in the same frame.
    Recorder& controller = scene.CreateObject("controller").AddComponent<Recorder>(log, "controller", -1);
    Recorder& widget = panel.AddComponent<Recorder>(log, "widget");
    Recorder& other = scene.CreateObject("other").AddComponent<Recorder>(log, "other");
    controller.onStart = [&](Recorder&) {
        panel.SetActive(false);
        other.SetEnabled(false);
    };
    TakeLog();

    engine->Step(1 / 60.f);
    // A lone OnDisable means that neither Start nor Update got through. LinesOf returns the lines
    // of one label without the label.
    EXPECT_EQ(LinesOf(log, "widget"), HookLog{"OnDisable"});
    EXPECT_EQ(LinesOf(log, "other"), HookLog{"OnDisable"});
    EXPECT_FALSE(widget.Started());

    TakeLog();
    panel.SetActive(true);
    other.SetEnabled(true);
    // The Start that was held back is postponed, not lost: it runs in the first step after
    // re-enabling, before Update.
    engine->Step(1 / 60.f);
    EXPECT_EQ(LinesOf(log, "widget"), (HookLog{"OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_EQ(LinesOf(log, "other"), (HookLog{"OnEnable", "Start", "Update", "LateUpdate"}));
}

// A component created from inside a hook: what it receives in that frame and the next.
struct CreatedInHookCase {
    const char* hook;
    HookLog firstFrame;
    HookLog secondFrame;
};

// Reuses the fixture's engine and log, with the hook under test as the parameter.
class CreatedInHook : public Activation, public ::testing::WithParamInterface<CreatedInHookCase> {};

TEST_P(CreatedInHook, NewComponentStartsBeforeItsFirstUpdate) {
    const CreatedInHookCase& param = GetParam();
    Recorder& maker = scene.CreateObject("maker").AddComponent<Recorder>(log, "maker");
    bool made = false;
    Recorder::Action make = [&](Recorder& self) {
        // The maker's Update and LateUpdate run again in the second frame; without this guard they
        // would create a second component under the same label and spoil the expected lines.
        if (made) return;
        made = true;
        self.GetScene().CreateObject("made").AddComponent<Recorder>(log, "new");
    };
    std::string hook = param.hook;
    if (hook == "Start") maker.onStart = make;
    if (hook == "Update") maker.onUpdate = make;
    if (hook == "LateUpdate") maker.onLateUpdate = make;

    engine->Step(1 / 60.f);
    EXPECT_EQ(LinesOf(TakeLog(), "new"), param.firstFrame);
    engine->Step(1 / 60.f);
    EXPECT_EQ(LinesOf(TakeLog(), "new"), param.secondFrame);
}

// A component made during Start still gets its own Start in that frame, followed by the updates.
// One made in Update or LateUpdate gets Awake and OnEnable right away but no further hook until
// the next frame, which opens with its Start. In both cases Start comes before the first Update.
INSTANTIATE_TEST_SUITE_P(
    Hooks, CreatedInHook,
    ::testing::Values(
        CreatedInHookCase{
            "Start", {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}, {"Update", "LateUpdate"}},
        CreatedInHookCase{"Update", {"Awake", "OnEnable"}, {"Start", "Update", "LateUpdate"}},
        CreatedInHookCase{"LateUpdate", {"Awake", "OnEnable"}, {"Start", "Update", "LateUpdate"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.hook); });

} // namespace
} // namespace octo::testing
