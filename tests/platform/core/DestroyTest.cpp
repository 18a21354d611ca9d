// Destroying objects: deferred to the end of the frame, the whole subtree goes,
// OnDestroy exactly once, nothing left behind in the scene's bookkeeping.
// These are meant to run under AddressSanitizer: a dangling pointer shows there.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// Checks how a scene tears down objects, by comparing the hooks that recorder components write to
// a shared log. Each test builds objects through the fixture, asks the scene to destroy some, then
// steps frames, since the teardown happens only at the end of a frame. Until that step, references
// to the destroyed objects stay usable; afterwards only alive tokens, names and the log may be
// consulted.
class Destroy : public ::testing::Test {
protected:
    HookLog log; // outlives the engine: teardown still logs
    std::unique_ptr<Engine> engine = MakeHeadlessEngine();
    Scene& scene = *engine->ActiveScene();

    Object& MakeRecorded(const std::string& name, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent);
        // The object's name doubles as the log label, so LinesOf and CountOf can be asked by
        // object name.
        o.AddComponent<Recorder>(log, name);
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(1 / 60.f);
    }
};

TEST_F(Destroy, DuringUpdateTakesEffectAtEndOfFrameForTheSubtree) {
    Object& killer = MakeRecorded("killer");
    Object& victim = MakeRecorded("victim");
    Object& child = MakeRecorded("child", &victim);
    auto victimAlive = victim.AliveToken();
    auto childAlive = child.AliveToken();
    Frames(1);
    log.clear();

    bool stillThereInLateUpdate = false;
    killer.GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        // The killer runs this every frame. The token is tested first because the victim reference
        // dangles once the object is freed.
        if (victimAlive.expired() || victim.IsDestroying()) return;
        self.GetScene().Destroy(victim);
    };
    killer.GetComponent<Recorder>()->onLateUpdate = [&](Recorder& self) {
        stillThereInLateUpdate = self.GetScene().Find("victim") != nullptr;
    };
    Frames(1);

    // Must be read before more frames run: the killer's later LateUpdates overwrite the flag with
    // false.
    EXPECT_TRUE(stillThereInLateUpdate);
    EXPECT_TRUE(victimAlive.expired());
    EXPECT_TRUE(childAlive.expired());
    EXPECT_EQ(scene.Find("victim"), nullptr);
    // Deactivated at once: no Update after the destroy, torn down at the end.
    EXPECT_EQ(LinesOf(log, "victim"), (HookLog{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(LinesOf(log, "child"), (HookLog{"OnDisable", "OnDestroy"}));
    Frames(2); // the scene's lists must not hold the freed components
    // One Update in the frame of the destroy plus two afterwards; the log was cleared after the
    // first frame.
    EXPECT_EQ(CountOf(log, "killer:Update"), 3);
}

TEST_F(Destroy, ParentAndChildInTheSameFrameInEitherOrder) {
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        log.clear();
        Object& parent = MakeRecorded("parent");
        Object& child = MakeRecorded("child", &parent);
        // Never destroyed directly, so its single OnDestroy has to come from the teardown of its
        // ancestors.
        MakeRecorded("grandchild", &child);
        Frames(1);
        if (parentFirst) {
            scene.Destroy(parent);
            scene.Destroy(child);
        } else {
            scene.Destroy(child);
            scene.Destroy(parent);
        }
        scene.Destroy(parent); // twice is harmless
        Frames(2);
        for (const char* name : {"parent", "child", "grandchild"}) {
            EXPECT_EQ(CountOf(log, std::string(name) + ":OnDestroy"), 1) << name;
            EXPECT_EQ(CountOf(log, std::string(name) + ":OnDisable"), 1) << name;
        }
        EXPECT_EQ(scene.Root().ChildCount(), 0u);
    }
}

TEST_F(Destroy, OnDestroyMayDestroyPartsOfItsOwnSubtreeAndOtherObjects) {
    Object& parent = MakeRecorded("parent");
    Object& child = MakeRecorded("child", &parent);
    Object& bystander = MakeRecorded("bystander");
    // Runs in the middle of the end-of-frame teardown: the child is already going with its parent,
    // while the bystander is a new request.
    parent.GetComponent<Recorder>()->onDestroy = [&](Recorder& self) {
        self.GetScene().Destroy(child);
        self.GetScene().Destroy(bystander);
    };
    Frames(1);
    scene.Destroy(parent);
    // A single frame must also finish the bystander, although its destroy is requested during that
    // frame's teardown.
    Frames(1);
    for (const char* name : {"parent", "child", "bystander"})
        EXPECT_EQ(CountOf(log, std::string(name) + ":OnDestroy"), 1) << name;
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(Destroy, DestroyingObjectCannotBeReactivated) {
    Object& obj = MakeRecorded("obj");
    Frames(1);
    scene.Destroy(obj);
    obj.SetActive(true);
    EXPECT_FALSE(obj.ActiveInHierarchy());
    Frames(1);
    // The log is not cleared here, so this is the whole life: one full frame, then teardown with
    // no second OnEnable or Update.
    EXPECT_EQ(LinesOf(log, "obj"),
              (HookLog{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Destroy, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    Object& obj = MakeRecorded("obj");
    scene.Destroy(obj);
    Frames(2);
    // Awake and OnEnable come before any frame, while Start waits for one; the second frame shows
    // that no late Start follows.
    EXPECT_EQ(LinesOf(log, "obj"), (HookLog{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

} // namespace
} // namespace octo::testing
