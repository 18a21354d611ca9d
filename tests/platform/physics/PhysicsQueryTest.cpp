/*
 * Tests the physics world's queries by placing colliders on scene objects and asking what overlaps
 * a collider or lies under a point. The fixture owns an engine with one empty scene, and its
 * helpers turn the results into object names so that expectations stay readable. Cases cover the
 * exact shapes, the order of results, enabling and destroying, and colliders that follow their
 * object or its parents. Many of them query again after each change, since an answer must reflect
 * the present transform and not the one seen by an earlier query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

class PhysicsQuery : public ::testing::Test {
protected:
    // The engine member is built before this body runs. Loading the empty scene gives S() an
    // active scene to return.
    PhysicsQuery() {
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
    }
    Scene& S() { return *engine.ActiveScene(); }
    PhysicsWorld& World() { return engine.Physics(); }

    // Size is in the object's local space and the box is centred on the object, so the default one
    // at the origin covers -1 to 1 on both axes. The angle is in degrees about z.
    BoxCollider& Box(const std::string& name, Vec3 position, Vec2 size = {2, 2}, float degrees = 0,
                     Object* parent = nullptr) {
        Object& o = S().CreateObject(name, parent);
        o.SetLocalPosition(position);
        o.SetLocalRotation(Quat::FromZ(degrees));
        return o.AddComponent<BoxCollider>(size);
    }
    // Starts from a list holding a null entry; if the query appended, "null" would show up among
    // the names.
    std::vector<std::string> Overlaps(const Collider& c) {
        std::vector<Collider*> out{nullptr}; // must be replaced, not appended to
        World().OverlapCollider(c, out);
        return Names(out);
    }
    // Gives "-" when nothing lies under the point, so hits and misses compare as plain strings.
    std::string PickName(Vec2 p) {
        Collider* c = World().PickAt(p);
        return c ? c->GetObject().Name() : "-";
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs)
            n.push_back(c ? c->GetObject().Name() : "null");
        return n;
    }

    // Runs without a window or saved files: the display is headless and the store lives in memory.
    Engine engine{{CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}};
};

TEST_F(PhysicsQuery, RotatedBoxesOverlapOnlyWhenTheirShapesDo) {
    // A 2x2 box at the origin against a 2x2 box turned 45 degrees (a diamond
    // reaching sqrt(2) from its centre).
    struct Case {
        Vec2 at;
        bool overlaps;
        const char* why;
    };
    // A's corner is (1, 1), and the diamond holds points whose x and y distances from its centre
    // add up to at most 1.414. At 2.1 they add up to 2.2, a miss, although the bounds reach 0.69
    // and overlap; at 1.5 they add up to 1. On the axis the tip is at 2.3 - 1.414 = 0.89, inside
    // the side at 1, or at 2.5 - 1.414 = 1.09, outside it.
    const Case cases[] = {
        {{2.1f, 2.1f}, false, "bounds overlap, shapes do not (corner gap)"},
        {{1.5f, 1.5f}, true, "diamond side crosses the corner"},
        {{2.3f, 0}, true, "diamond tip inside the right side"},
        {{2.5f, 0}, false, "tip short of the side"},
        {{0, 0}, true, "same centre"},
    };
    BoxCollider& a = Box("A", {0, 0, 0});
    for (const Case& c : cases) {
        BoxCollider& b = Box("B", {c.at.x, c.at.y, 0}, {2, 2}, 45);
        // Asked from both sides, since the answer must not depend on which collider is the probe.
        auto fromA = Overlaps(a);
        auto fromB = Overlaps(b);
        EXPECT_EQ(fromA == std::vector<std::string>{"B"}, c.overlaps) << c.why;
        EXPECT_EQ(fromB == std::vector<std::string>{"A"}, c.overlaps) << c.why;
        // Takes this B out of the world so that the next case meets only its own.
        b.GetObject().SetActive(false);
    }
}

TEST_F(PhysicsQuery, OverlapListsOthersInRegistrationOrderAndSkipsDisabled) {
    // Covers -2 to 2 on both axes, so all boxes except "far" overlap it; the others are missing
    // from the result only because they are switched off.
    BoxCollider& probe = Box("probe", {0, 0, 0}, {4, 4});
    Box("first", {1, 0, 0});
    BoxCollider& off = Box("disabled", {0, 1, 0});
    Box("inactive", {-1, 0, 0}).GetObject().SetActive(false);
    Box("far", {10, 0, 0});
    Box("last", {0, -1, 0});
    off.SetEnabled(false);
    EXPECT_EQ(Overlaps(probe), (std::vector<std::string>{"first", "last"}));

    off.SetEnabled(true); // re-registered: now the latest
    EXPECT_EQ(Overlaps(probe), (std::vector<std::string>{"first", "last", "disabled"}));

    probe.SetEnabled(false); // a disabled probe finds nothing
    EXPECT_TRUE(Overlaps(probe).empty());
}

TEST_F(PhysicsQuery, PickTakesSmallestZThenLatestRegistered) {
    Box("back", {0, 0, 1});
    Box("frontOld", {0, 0, -1});
    BoxCollider& frontNew = Box("frontNew", {0, 0, -1});
    // Has the smallest z of all but covers x from 4 to 6, so it must not win at a point it does
    // not contain.
    Box("side", {5, 0, -5});
    EXPECT_EQ(PickName({0.5f, 0.5f}), "frontNew");
    std::vector<Collider*> all;
    World().OverlapPoint({0.5f, 0.5f}, all);
    // The full list comes in picking order, with what PickAt would return at the front.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"frontNew", "frontOld", "back"}));

    frontNew.GetObject().SetActive(false);
    EXPECT_EQ(PickName({0.5f, 0.5f}), "frontOld");
    EXPECT_EQ(PickName({3, 0}), "-");
    EXPECT_EQ(PickName({1, 1}), "frontOld") << "the boundary counts";
}

TEST_F(PhysicsQuery, ColliderFollowsMovedRotatedAndScaledObject) {
    // Covers x from -2 to 2 but y only from -0.25 to 0.25, so each turn can be told from which of
    // the two points hits.
    BoxCollider& bar = Box("bar", {0, 0, 0}, {4, 0.5f});
    Object& o = bar.GetObject();
    EXPECT_EQ(PickName({1.8f, 0}), "bar");
    EXPECT_EQ(PickName({0, 1.8f}), "-");

    o.SetLocalRotation(Quat::FromZ(90));
    EXPECT_EQ(PickName({1.8f, 0}), "-");
    EXPECT_EQ(PickName({0, 1.8f}), "bar");

    o.SetLocalPosition({10, 0, 0});
    EXPECT_EQ(PickName({0, 1.8f}), "-");
    EXPECT_EQ(PickName({10, 1.8f}), "bar");

    o.SetLocalScale({2, 1, 1}); // the length (local x, now along world y) doubles: half-length 4
    EXPECT_EQ(PickName({10, 3.5f}), "bar");

    // Through a parent: the parent's scale and rotation reach the shape.
    Object& parent = S().CreateObject("parent");
    o.SetParent(&parent);
    // The bar's own transform is reset, so what follows comes from the parent alone.
    o.SetLocalPosition({0, 0, 0});
    o.SetLocalRotation(Quat::Identity());
    o.SetLocalScale({1, 1, 1});
    parent.SetLocalScale({3, 3, 1});
    parent.SetLocalPosition({-20, 0, 0});
    // The parent's scale of 3 stretches the half-length from 2 to 6, so 5.5 from the centre is
    // inside.
    EXPECT_EQ(PickName({-20 + 5.5f, 0}), "bar");
    parent.SetLocalRotation(Quat::FromZ(-90));
    EXPECT_EQ(PickName({-20 + 5.5f, 0}), "-");
    EXPECT_EQ(PickName({-20, -5.5f}), "bar");

    // Geometry changes apply too.
    bar.SetSize({1, 0.5f});
    // The half-length is now 0.5 times the parent's 3, that is 1.5: 5.5 misses while 1 below still
    // hits.
    EXPECT_EQ(PickName({-20, -5.5f}), "-");
    bar.SetOffset({0, 0}); // no-op change must not break anything
    EXPECT_EQ(PickName({-20, -1}), "bar");
}

TEST_F(PhysicsQuery, CircleAndConcavePolygonUseTheirRealShapes) {
    Object& disc = S().CreateObject("disc");
    disc.SetLocalPosition({0, 0, 0});
    // The offset puts the centre at (5, 0) although the object sits at the origin.
    disc.AddComponent<CircleCollider>(1.0f, Vec2{5, 0});
    EXPECT_EQ(PickName({5.9f, 0}), "disc");
    // 0.75 along both axes is 1.06 from the centre, beyond the radius of 1.
    EXPECT_EQ(PickName({5.75f, 0.75f}), "-") << "inside the bounds, outside the disc";

    // A U shape of 10 points (more than one backend polygon takes): the notch is empty.
    std::vector<Vec2> u{{0, 0},    {3, 0},    {3, 3}, {2, 3}, {2, 1.5f},
                        {1.5f, 1}, {1, 1.5f}, {1, 3}, {0, 3}, {0, 1}};
    Object& cup = S().CreateObject("cup");
    cup.SetLocalPosition({20, 0, 0});
    PolygonCollider& poly = cup.AddComponent<PolygonCollider>(u);
    EXPECT_TRUE(poly.Problem().empty());
    // The two arms are hit first, then the notch between them, then the base below it.
    EXPECT_EQ(PickName({20.5f, 2.5f}), "cup");
    EXPECT_EQ(PickName({22.5f, 2.5f}), "cup");
    EXPECT_EQ(PickName({21.5f, 2.5f}), "-");
    EXPECT_EQ(PickName({21.5f, 0.5f}), "cup");

    // Spans y from 2.3 to 2.7, entirely within the notch, so only the bounds of the cup overlap
    // it.
    BoxCollider& inNotch = Box("inNotch", {21.5f, 2.5f, 0}, {0.4f, 0.4f});
    EXPECT_TRUE(Overlaps(inNotch).empty());
    // The lower edge is now at 0.9, while the notch ends at height 1 in its middle.
    inNotch.GetObject().SetLocalPosition({21.5f, 1.1f, 0}); // reaches below the notch
    EXPECT_EQ(Overlaps(inNotch), (std::vector<std::string>{"cup"}));

    // Three points on one line enclose nothing. The component is still created; it reports the
    // reason through Problem and is never hit, not even at a point on that line.
    PolygonCollider& bad =
        S().CreateObject("bad").AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    EXPECT_NE(bad.Problem().find("no area"), std::string::npos) << bad.Problem();
    EXPECT_EQ(PickName({1, 1}), "-");
}

TEST_F(PhysicsQuery, ZeroScaleLeavesNoShapeAndDestroyedCollidersLeave) {
    BoxCollider& b = Box("flat", {0, 0, 0});
    // Scaling x to zero leaves no area to hit, but the collider must get its shape back once the
    // scale is restored.
    b.GetObject().SetLocalScale({0, 1, 1});
    EXPECT_EQ(PickName({0, 0}), "-");
    b.GetObject().SetLocalScale({1, 1, 1});
    EXPECT_EQ(PickName({0, 0}), "flat");

    size_t before = World().ColliderCount();
    S().Destroy(b.GetObject());
    EXPECT_EQ(World().ColliderCount(), before - 1) << "destroying deactivates at once";
    // Running a frame after the destroy shows that the collider does not come back.
    engine.Step(1 / 60.f);
    EXPECT_EQ(PickName({0, 0}), "-");
}

TEST_F(PhysicsQuery, APickAtARestingPointSeesWhatMovedTurnedOrGrewSinceTheLastPick) {
    // The point stays put and is picked after every change, as under a
    // resting pointer. Each collider changes twice, so that the second change
    // finds what the first pick left (a collider that moved while far from
    // the point keeps its old entry until a pick needs it).
    const Vec2 rest{0, 0};
    using Change = std::function<void(Object&)>;
    // make builds the collider, then each change is followed by a pick whose expected name stands
    // beside it, "-" meaning no hit.
    struct Case {
        const char* why;
        std::function<Collider&(Scene&)> make;
        Change first;
        const char* afterFirst;
        Change second;
        const char* afterSecond;
    };
    // These helpers return functions that run later, so their arguments are captured by value;
    // references would dangle once the helper has returned.
    auto at = [](Vec3 p) { return [p](Object& o) { o.SetLocalPosition(p); }; };
    auto scaled = [](float s) { return [s](Object& o) { o.SetLocalScale({s, s, 1}); }; };
    auto turned = [](float degrees) {
        return [degrees](Object& o) { o.SetLocalRotation(Quat::FromZ(degrees)); };
    };
    auto circle = [](Vec3 p, float radius) {
        // The return type has to be spelled out: a deduced one would drop the reference and try to
        // return a copy of the component.
        return [p, radius](Scene& s) -> Collider& {
            Object& o = s.CreateObject("it");
            o.SetLocalPosition(p);
            return o.AddComponent<CircleCollider>(radius);
        };
    };
    auto box = [](Vec3 p, Vec2 size) {
        return [p, size](Scene& s) -> Collider& {
            Object& o = s.CreateObject("it");
            o.SetLocalPosition(p);
            return o.AddComponent<BoxCollider>(size);
        };
    };
    auto inParent = [](Scene& s) -> Collider& {
        Object& parent = s.CreateObject("parent");
        parent.SetLocalPosition({20, 0, 0});
        return s.CreateObject("it", &parent).AddComponent<CircleCollider>(1.0f);
    };
    // Moves only the parent; the collider's own local position stays the same, so the change has
    // to reach it through the hierarchy.
    auto parentAt = [](Vec3 p) { return [p](Object& o) { o.Parent()->SetLocalPosition(p); }; };
    // The numbers put the point clearly on one side. A circle of radius 1 at distance 3 grows to
    // 1.5 and misses, then to 3.5 and hits. The bar's half-length of 7 just exceeds the distance
    // of 6.7, and 26.565 degrees is the direction from the point to its middle, atan(3 / 6). In
    // the last case the object stays at 8 and an offset of -8 brings the box back to the origin.
    const Case cases[] = {
        {"moved onto the point", box({20, 0, 0}, {2, 2}), at({30, 0, 0}), "-", at({0.5f, 0, 0}), "it"},
        {"moved away while its old entry covers the point", box({20, 0, 0}, {2, 2}), at({0, 0, 0}), "it",
         at({5, 0, 0}), "-"},
        {"grew about a centre beside the point", circle({3, 0, 0}, 1), scaled(1.5f), "-", scaled(3.5f), "it"},
        {"shrank off the point", circle({1.5f, 0, 0}, 2), scaled(1.1f), "it", scaled(0.5f), "-"},
        {"popped in from nothing", circle({2, 0, 0}, 1), scaled(0), "-", scaled(2.5f), "it"},
        // 14 long, its middle at (6, 3), 6.7 from the point: only turned
        // towards the point does its end reach it.
        {"a long bar turned about a far middle", box({6, 3, 0}, {14, 0.5f}), turned(90), "-",
         turned(26.5650512f), "it"},
        {"carried over by its parent", inParent, parentAt({25, 5, 0}), "-", parentAt({0, 0.5f, 0}), "it"},
        {"its shape shifted under the point", box({4, 0, 0}, {2, 2}), at({8, 0, 0}), "-",
         [](Object& o) {
             o.GetComponent<BoxCollider>()->SetOffset({-8, 0});
         },
         "it"},
    };
    for (const Case& c : cases) {
        Collider& collider = c.make(S());
        Object& o = collider.GetObject();
        // The result does not matter: this pick makes the world take in the starting position, so
        // that the first change is one made since a pick.
        PickName(rest);
        c.first(o);
        EXPECT_EQ(PickName(rest), c.afterFirst) << c.why;
        c.second(o);
        EXPECT_EQ(PickName(rest), c.afterSecond) << c.why;
        std::vector<Collider*> all;
        World().OverlapPoint(rest, all);
        // Also catches a collider listed twice, or a stale entry that PickAt alone would not show.
        EXPECT_EQ(Names(all).size(), std::string(c.afterSecond) == "it" ? 1u : 0u) << c.why;
        // All cases share one scene, so a parent made for the case is destroyed along with its
        // child. An object without one hangs directly under the root, which must stay.
        S().Destroy(o.Parent() != &S().Root() ? *o.Parent() : o);
        engine.Step(1 / 60.f);
    }
}

TEST(PhysicsWorldLifetime, SceneChangeUnregistersEveryCollider) {
    // Uses its own engine because it has to switch between two scenes, which the fixture does not
    // offer.
    Engine engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1});
    engine.RegisterScene("a", [](Scene& s) {
        for (int i = 0; i < 5; ++i)
            s.CreateObject("o").AddComponent<BoxCollider>();
    });
    engine.RegisterScene("b", [](Scene&) {});
    engine.LoadScene("a");
    EXPECT_EQ(engine.Physics().ColliderCount(), 5u);
    // The five colliders are never destroyed by hand; leaving scene "a" has to unregister them, or
    // the pick below could still find one at the origin.
    engine.LoadScene("b");
    EXPECT_EQ(engine.Physics().ColliderCount(), 0u);
    EXPECT_EQ(engine.Physics().PickAt({0, 0}), nullptr);
}

} // namespace
} // namespace octo
