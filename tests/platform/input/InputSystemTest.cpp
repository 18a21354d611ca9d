/*
 * Feeds pointer samples to an engine with a headless display and checks the exact order of the
 * events that objects hear. A test places boxes, attaches recorders that write to the fixture's
 * one log, runs frames through Frame and compares what Take hands back. Because Take empties the
 * log, each expectation covers just the events since the previous Take, while hover, press and
 * drag state carry on in the engine from frame to frame. The tests cover clicks against drags,
 * bubbling to parents, hover, interface hits, and handlers that change the scene while events are
 * being sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PointerRecorder.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

using testing::ClickOnly;
using testing::PointerRecorder;
using Log = std::vector<std::string>;
using Phase = PointerSample::Phase;

// Positions are in screen pixels; they match world coordinates only while no test has set its own
// screen-to-world hook.
PointerSample Down(float x, float y) {
    return {Phase::Down, {x, y}};
}
PointerSample Move(float x, float y) {
    return {Phase::Move, {x, y}};
}
PointerSample Up(float x, float y) {
    return {Phase::Up, {x, y}};
}

// Screen equals world (the default hooks); boxes are 100 px squares.
class Input : public ::testing::Test {
protected:
    Input() {
        // The scene's builder adds nothing, so a test starts with an empty scene and can load "t"
        // again to get another one.
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
    }
    // Looked up on each call, so it follows a later LoadScene.
    Scene& S() { return *engine.ActiveScene(); }

    // The centre is a world position even when a parent is given, and the box reaches 50 px from
    // it each way. Where boxes overlap, the one with the smaller z is in front.
    Object& Box(const std::string& name, Vec2 center, Object* parent = nullptr, float z = 0) {
        Object& o = S().CreateObject(name, parent);
        o.SetPosition({center.x, center.y, z});
        o.AddComponent<BoxCollider>(Vec2{100, 100});
        return o;
    }
    PointerRecorder& Record(Object& o) { return o.AddComponent<PointerRecorder>(log); }
    // One frame with these samples.
    void Frame(const std::vector<PointerSample>& samples) {
        // All the samples go in before the single step, so a whole gesture can fall in one frame.
        // An empty list still runs a frame, which is how the hover tests let the scene change
        // under a pointer that sends nothing.
        for (const auto& s : samples)
            engine.Input().Feed(s);
        engine.Step(1 / 60.f);
    }
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }

    Engine engine{{CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}};
    Log log;
};

TEST_F(Input, PressDragReleaseAcrossTwoObjects) {
    Object& a = Box("A", {0, 0});
    Object& b = Box("B", {300, 0});
    Record(a);
    PointerRecorder& onB = Record(b);
    PointerEvent seenAtDrop;
    onB.onEvent = [&](const std::string& what, PointerEvent& e) {
        // Copied while the drop is being handled, because the release has cleared pointerDrag and
        // dragging by the end of the frame.
        if (what == "drop") seenAtDrop = e;
    };

    Frame({Down(10, 10)});
    EXPECT_EQ(Take(), (Log{"enter:A", "down:A"}));
    Frame({Move(15, 10)}); // within the threshold
    EXPECT_EQ(Take(), Log{});
    // The drag events of A come before the hover change, and A gets both begin and drag from this
    // one sample.
    Frame({Move(300, 10)}); // one sample crosses the threshold and reaches B
    EXPECT_EQ(Take(), (Log{"begin:A", "drag:A", "exit:A", "enter:B"}));
    Frame({Move(305, 10), Move(305, 10), Move(306, 10)}); // a sample without movement makes no drag
    EXPECT_EQ(Take(), (Log{"drag:A", "drag:A"}));
    EXPECT_TRUE(engine.Input().Pointer().dragging);
    // The release goes to the pressed object first, then to the drop target, and the drag's end
    // comes last. No click follows a drag.
    Frame({Up(306, 10)});
    EXPECT_EQ(Take(), (Log{"up:A", "drop:B", "end:A"}));

    // During the drop both ends of the gesture can be read: the raycast and the hover name B,
    // while the press and the drag still name A.
    EXPECT_EQ(seenAtDrop.currentRaycast, &b);
    EXPECT_EQ(seenAtDrop.pointerDrag, &a);
    EXPECT_EQ(seenAtDrop.rawPointerPress, &a);
    EXPECT_EQ(seenAtDrop.pointerEnter, &b);
    EXPECT_TRUE(seenAtDrop.dragging);
    EXPECT_EQ(seenAtDrop.pressPosition, (Vec2{10, 10}));
    EXPECT_EQ(seenAtDrop.worldPosition, (Vec3{306, 10, 0}));

    const PointerEvent& after = engine.Input().Pointer();
    EXPECT_FALSE(after.dragging);
    EXPECT_EQ(after.pointerDrag, nullptr);
    EXPECT_EQ(after.pointerPress, nullptr);
    EXPECT_EQ(after.pointerEnter, &b) << "a mouse keeps hovering after the release";
}

TEST_F(Input, TapsAndTheDragThreshold) {
    struct Case {
        const char* name;
        // The outer list is frames, the inner one the samples of a frame.
        std::vector<std::vector<PointerSample>> frames;
        float threshold;
        Log expected;
    };
    // The threshold is measured straight from the press point, not along the path: the jitter case
    // travels over 16 px, yet its farthest point, (6,8), is exactly 10 away and remains a tap. The
    // last case raises the threshold to 1000 so that 500 px is no drag, which leaves the release
    // outside A as the reason for the missing click.
    const Case cases[] = {
        {"press and release in one frame",
         {{Down(0, 0), Up(0, 0)}},
         10,
         {"enter:A", "down:A", "up:A", "click:A"}},
        {"jitter within the threshold",
         {{Down(0, 0)}, {Move(6, 0), Move(0, 9)}, {Up(6, 8)}},
         10,
         {"enter:A", "down:A", "up:A", "click:A"}},
        {"exactly the threshold is no drag",
         {{Down(0, 0), Move(10, 0), Up(10, 0)}},
         10,
         {"enter:A", "down:A", "up:A", "click:A"}},
        {"just past the threshold drags",
         {{Down(0, 0), Move(10.5f, 0), Up(10.5f, 0)}},
         10,
         {"enter:A", "down:A", "begin:A", "drag:A", "up:A", "drop:A", "end:A"}},
        {"a smaller threshold",
         {{Down(0, 0), Move(3, 0), Up(3, 0)}},
         2,
         {"enter:A", "down:A", "begin:A", "drag:A", "up:A", "drop:A", "end:A"}},
        {"release outside: no click",
         {{Down(0, 0)}, {Up(500, 0)}},
         1000,
         {"enter:A", "down:A", "exit:A", "up:A"}},
    };
    Object& a = Box("A", {0, 0});
    Record(a);
    for (const Case& c : cases) {
        engine.Input().SetDragThreshold(c.threshold);
        for (const auto& frame : c.frames)
            Frame(frame);
        EXPECT_EQ(Take(), c.expected) << c.name;
        Frame({Move(1000, 1000)}); // leave, so every case starts outside
        // Throws away the exit that the move logs when a case ended over A; it would otherwise
        // head the next case's log.
        Take();
    }
}

TEST_F(Input, EventsGoToTheNearestHandlerUpTheChain) {
    // grand (recorder) > parent (recorder, disabled at first) > leaf (collider only)
    Object& grand = S().CreateObject("grand");
    Object& parent = S().CreateObject("parent", &grand);
    Object& leaf = Box("leaf", {0, 0}, &parent);
    Record(grand);
    PointerRecorder& parentRec = Record(parent);
    // Disabled before the first frame, so grand is the nearest enabled handler for the leaf's
    // events.
    parentRec.SetEnabled(false);

    Frame({Down(0, 0), Up(0, 0)});
    EXPECT_EQ(Take(), (Log{"enter:grand", "down:grand", "up:grand", "click:grand"}))
        << "a disabled handler is passed over";

    parentRec.SetEnabled(true);
    // The parent was enabled while already hovered, so it hears an exit without having heard an
    // enter.
    Frame({Move(1000, 1000)});
    EXPECT_EQ(Take(), (Log{"exit:parent", "exit:grand"})) << "hover covers the chain, handler or not";
    Frame({Down(0, 0), Up(0, 0)});
    EXPECT_EQ(Take(), (Log{"enter:parent", "enter:grand", "down:parent", "up:parent", "click:parent"}))
        << "the nearest enabled handler takes it; enter goes to every object of the chain";

    // A press on one child and release on a sibling still clicks their common handler.
    Box("sibling", {150, 0}, &parent);
    // The pointer still rests on the leaf from the frame before, and leaf and sibling share parent
    // and grand, so crossing from one to the other logs no enter or exit.
    Frame({Down(0, 0), Up(150, 0)});
    Log got = Take();
    EXPECT_EQ(got,
              (Log{"down:parent", "begin:parent", "drag:parent", "up:parent", "drop:parent", "end:parent"}))
        << "150 px is a drag: no click";
    // With the threshold out of reach the same 150 px gesture is a click, since press and release
    // both resolve to the parent.
    engine.Input().SetDragThreshold(1000);
    Frame({Down(0, 0), Up(150, 0)});
    EXPECT_EQ(Take(), (Log{"down:parent", "up:parent", "click:parent"}));
    (void)leaf;
}

TEST_F(Input, HoverEntersAndExitsAroundTheCommonAncestor) {
    Object& group = S().CreateObject("group");
    Object& c1 = Box("c1", {0, 0}, &group);
    Object& c2 = Box("c2", {200, 0}, &group);
    Record(group);
    Record(c1);
    Record(c2);
    Frame({Move(0, 0)});
    // Enters run from the object hit up to its ancestors, and exits follow the same child-first
    // order.
    EXPECT_EQ(Take(), (Log{"enter:c1", "enter:group"}));
    Frame({Move(200, 0)});
    // The group is an ancestor of both boxes and stays hovered, so only the children hear the
    // change.
    EXPECT_EQ(Take(), (Log{"exit:c1", "enter:c2"}));
    Frame({Move(600, 0)});
    EXPECT_EQ(Take(), (Log{"exit:c2", "exit:group"}));

    // An object moving under a resting pointer is entered without a sample.
    Frame({Move(600, 600)});
    c1.SetPosition({600, 600, 0});
    Frame({});
    EXPECT_EQ(Take(), (Log{"enter:c1", "enter:group"}));
}

TEST_F(Input, ARestingPointerFollowsWhatChangesUnderIt) {
    // The pointer rests at screen (200, 0) and sends nothing more; a train
    // runs about far away every frame. One change per case, then one frame.
    struct World {
        // The handles a case's change may need, along with the values that the two input hooks
        // read.
        Object *under, *left, *hidden, *train;
        Object* panel;
        bool panelOpen = false;
        float zoom = 1;
    };
    struct Case {
        const char* why;
        std::function<void(World&)> change;
        Log expected;
    };
    const Case cases[] = {
        {"only the far train moves", [](World&) {}, Log{}},
        {"a station appears in front under it",
         [this](World&) {
             Record(Box("new", {200, 0}, nullptr, -1));
         },
         (Log{"exit:under", "enter:new"})},
        {"a hidden one is shown in front", [](World& w) { w.hidden->SetActive(true); },
         (Log{"exit:under", "enter:hidden"})},
        {"the train runs under it, in front",
         [](World& w) {
             w.train->SetPosition({210, 0, -1});
         },
         (Log{"exit:under", "enter:train"})},
        {"the one under it moves away",
         [](World& w) {
             w.under->SetPosition({200, 400, 0});
         },
         (Log{"exit:under"})},
        {"a panel opens over it", [](World& w) { w.panelOpen = true; }, (Log{"exit:under", "enter:panel"})},
        {"the camera zooms: the world under it is another place", [](World& w) { w.zoom = 2; },
         (Log{"exit:under", "enter:left"})},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so no object that an earlier change moved, showed or added
        // is left under the pointer.
        engine.LoadScene("t");
        World w;
        w.under = &Box("under", {200, 0});
        w.left = &Box("left", {80, 0});
        w.hidden = &Box("hidden", {200, 0}, nullptr, -1);
        w.hidden->SetActive(false);
        w.train = &Box("train", {2000, 0});
        w.panel = &S().CreateObject("panel");
        for (Object* o : {w.under, w.left, w.hidden, w.train, w.panel})
            Record(*o);
        // Both hooks hold a reference to w, which lives for one pass of the loop; they are
        // replaced with empty ones at its end, before w goes away.
        engine.Input().SetUiRaycaster(
            [&w](Scene&, Vec2 screen) { return w.panelOpen && screen.x > 100 ? w.panel : nullptr; });
        // At zoom 2 screen x 200 becomes world x 100, which is inside "left" (30 to 130) and
        // outside "under" (150 to 250).
        engine.Input().SetScreenToWorld([&w](Scene&, Vec2 screen) { return screen * (1 / w.zoom); });

        Frame({Move(200, 0)});
        ASSERT_EQ(Take(), (Log{"enter:under"})) << c.why;
        // Three frames of movement far from the pointer must log nothing, so whatever is logged
        // afterwards comes from the case's change.
        for (int f = 0; f < 3; ++f) {
            w.train->SetPosition({2000.0f + 50 * f, 0, 0});
            Frame({});
        }
        ASSERT_EQ(Take(), Log{}) << c.why;
        c.change(w);
        // No sample is fed, so the hover has to be worked out again from the changed scene alone.
        Frame({});
        EXPECT_EQ(Take(), c.expected) << c.why;
        engine.Input().SetUiRaycaster({});
        engine.Input().SetScreenToWorld({});
    }
}

TEST_F(Input, InterfaceIsHitBeforeTheWorldAndScreenMapsToWorld) {
    Object& world = Box("world", {0, 0});
    Object& panel = S().CreateObject("panel");
    Record(world);
    Record(panel);
    // The panel covers the screen's left 100 px; the world is seen at half scale.
    engine.Input().SetUiRaycaster([&](Scene&, Vec2 screen) { return screen.x < 100 ? &panel : nullptr; });
    // World x is half the screen x less 100, so the world box covers screen x 100 to 300 and
    // begins where the panel ends.
    engine.Input().SetScreenToWorld([](Scene&, Vec2 screen) { return screen * 0.5f - Vec2{100, 0}; });

    Frame({Down(50, 0), Up(50, 0)});
    EXPECT_EQ(Take(), (Log{"enter:panel", "down:panel", "up:panel", "click:panel"}));
    Frame({Down(200, 0), Up(200, 0)}); // world (0, 0)
    EXPECT_EQ(Take(), (Log{"exit:panel", "enter:world", "down:world", "up:world", "click:world"}));
    EXPECT_EQ(engine.Input().Pointer().worldPosition, (Vec3{0, 0, 0}));
}

TEST_F(Input, DragFromAnInterfaceButtonReleasesThePressOfAnotherObject) {
    // child: only a down/up handler (a button); parent: the drag handler.
    Object& parent = Box("parent", {0, 0});
    Object& button = S().CreateObject("button", &parent);
    button.AddComponent<BoxCollider>(Vec2{50, 50});
    // It has no drag handler, so a drag that starts on it goes to the parent.
    struct Button : Component, IPointerDownHandler, IPointerUpHandler {
        Log* log;
        explicit Button(Log& l) : log(&l) {}
        void OnPointerDown(PointerEvent&) override { log->push_back("down:button"); }
        void OnPointerUp(PointerEvent& e) override {
            log->push_back("up:button");
            // The press is already cleared when the button hears its up, because the drag has
            // passed to another object.
            EXPECT_EQ(e.pointerPress, nullptr);
        }
    };
    button.AddComponent<Button>(log);
    struct DragOnly : Component, IDragHandler, IEndDragHandler {
        Log* log;
        explicit DragOnly(Log& l) : log(&l) {}
        void OnDrag(PointerEvent&) override { log->push_back("drag:parent"); }
        void OnEndDrag(PointerEvent&) override { log->push_back("end:parent"); }
    };
    parent.AddComponent<DragOnly>(log);

    // The button's up comes when the drag starts, ahead of the first drag event, and not at the
    // release, which then only ends the parent's drag. No begin is logged, as the parent has no
    // handler for it.
    Frame({Down(0, 0), Move(30, 0), Up(30, 0)});
    EXPECT_EQ(Take(), (Log{"down:button", "up:button", "drag:parent", "end:parent"}));
}

TEST_F(Input, HandlersMayDestroyAndReparentObjects) {
    Object& a = Box("A", {0, 0});
    Object& b = Box("B", {300, 0});
    PointerRecorder& ra = Record(a);
    PointerRecorder& rb = Record(b);
    // Entering B moves it under A and destroys A (and so B) mid-gesture.
    rb.onEvent = [&](const std::string& what, PointerEvent&) {
        if (what != "enter") return;
        // B must be under A before A is destroyed, so that the one Destroy takes both the dragged
        // object and the one being entered.
        b.SetParent(&a, true);
        S().Destroy(a);
    };
    Frame({Down(0, 0), Move(300, 0), Move(310, 0), Up(310, 0)});
    EXPECT_EQ(Take(), (Log{"enter:A", "down:A", "begin:A", "drag:A", "exit:A", "enter:B"}))
        << "objects being destroyed hear nothing more";
    // The pointer's references to both objects must be null by now, or later samples would reach
    // objects that are gone.
    const PointerEvent& p = engine.Input().Pointer();
    EXPECT_EQ(p.pointerDrag, nullptr);
    EXPECT_EQ(p.rawPointerPress, nullptr);
    EXPECT_EQ(p.pointerEnter, nullptr);
    EXPECT_EQ(p.currentRaycast, nullptr);
    EXPECT_FALSE(p.dragging);
    // Presses where B stood and releases where A stood: neither place answers any longer.
    Frame({Down(300, 0), Move(0, 0), Up(0, 0)});
    EXPECT_EQ(Take(), Log{});
    (void)ra;

    // Reparenting during enter: hover bookkeeping survives it.
    Object& c = Box("C", {600, 0});
    Object& d = Box("D", {800, 0});
    PointerRecorder& rc = Record(c);
    Record(d);
    rc.onEvent = [&](const std::string& what, PointerEvent&) {
        // Keeping the world position leaves C's box at 600, apart from D's at 800, although D is
        // now its parent.
        if (what == "enter") c.SetParent(&d, true);
    };
    Frame({Move(600, 0)});
    Frame({Move(800, 0)});
    Frame({Move(2000, 0)});
    // D became an ancestor of C after C was entered, and it still hears one enter, when the
    // pointer reaches its own box, and one exit.
    EXPECT_EQ(Take(), (Log{"enter:C", "exit:C", "enter:D", "exit:D"}));
}

TEST_F(Input, ResetForgetsTheGestureAndHover) {
    Object& a = Box("A", {0, 0});
    Record(a);
    Frame({Down(0, 0), Move(50, 0)});
    // Drops the events of the press and the drag, which are not under test here.
    Take();
    engine.Input().Reset();
    // The release lands on the box's edge, 50 px from its centre, which counts as inside; so A is
    // entered anew but hears no up, drop or end.
    Frame({Up(50, 0)});
    EXPECT_EQ(Take(), (Log{"enter:A"})) << "the old press ends silently; hover starts afresh";
    EXPECT_FALSE(engine.Input().Pointer().dragging);
}

TEST_F(Input, TouchModeExitsOnLift) {
    Object& a = Box("A", {0, 0});
    Record(a);
    // With this set the release also ends the hover, after the click; without it the object stays
    // hovered, as a mouse would leave it.
    engine.Input().SetHoverEndsOnRelease(true);
    Frame({Down(0, 0), Up(0, 0)});
    EXPECT_EQ(Take(), (Log{"enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

} // namespace
} // namespace octo
