// Child order and lookups by name and tag.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// Checks the object tree: the order of siblings, moves between parents, and which objects the
// lookups return. Tests build small trees in the fixture's empty scene and read the result back
// through child indices or searches. Sibling order matters beyond display, because scene-wide
// searches report their matches in tree order.
class Hierarchy : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeHeadlessEngine();
    Scene& scene = *engine->ActiveScene();

    // Joins the child names from index 0 upward, so single-letter names turn the order into a
    // short string such as "bcade".
    static std::string Order(const Object& parent) {
        std::string out;
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            out += parent.Child(i)->Name();
        return out;
    }
};

TEST_F(Hierarchy, SiblingIndexChanges) {
    struct Case {
        const char* name; // the child that moves
        int index;        // -1: SetAsLastSibling
        const char* expected;
    };
    // The index is the place after the move: "a" to 2 leaves "bcde" and goes back in after "c",
    // giving "bcade". Values out of range clamp, so 99 means last and -5 means first. Since -1
    // selects the other call here, it never reaches SetSiblingIndex.
    const Case cases[] = {
        {"a", 2, "bcade"}, {"e", 0, "eabcd"},  {"c", 99, "abdec"}, {"c", -5, "cabde"},
        {"b", 1, "abcde"}, {"a", -1, "bcdea"}, {"e", -1, "abcde"},
    };
    for (const Case& c : cases) {
        Object& parent = scene.CreateObject("parent");
        for (const char* n : {"a", "b", "c", "d", "e"})
            parent.CreateChild(n);
        Object* mover = parent.FindChild(c.name);
        if (c.index == -1)
            mover->SetAsLastSibling();
        else
            mover->SetSiblingIndex(c.index);
        EXPECT_EQ(Order(parent), c.expected) << c.name << " to " << c.index;
        // The index an object reports must agree with the slot its parent keeps it in.
        EXPECT_EQ(parent.Child(mover->SiblingIndex()), mover);
        scene.Destroy(parent);
        engine->Step(1 / 60.f);
    }
}

TEST_F(Hierarchy, SetParentAppendsAndRootHasIndexZero) {
    Object& p = scene.CreateObject("p");
    Object& q = scene.CreateObject("q");
    Object& x = p.CreateChild("x");
    p.CreateChild("y");
    q.CreateChild("z");
    x.SetParent(&q);
    EXPECT_EQ(Order(p), "y");
    // "zx" and not "xz": a reparented object goes behind the children already there.
    EXPECT_EQ(Order(q), "zx");
    EXPECT_EQ(x.Parent(), &q);
    EXPECT_TRUE(x.IsChildOf(q));
    EXPECT_FALSE(x.IsChildOf(p));
    // A null parent means the scene's root, so x lands after p and q.
    x.SetParent(nullptr);
    EXPECT_EQ(x.Parent(), &scene.Root());
    EXPECT_EQ(Order(scene.Root()), "pqx");
    EXPECT_EQ(scene.Root().SiblingIndex(), 0);
    scene.Root().SetAsLastSibling(); // no siblings: nothing to do
}

TEST_F(Hierarchy, FindAndFindWithTagSearchTheSceneInTreeOrder) {
    Object& stations = scene.CreateObject("Stations");
    Object& s1 = stations.CreateChild("s1");
    Object& s2 = stations.CreateChild("s2");
    Object& nested = s1.CreateChild("collider");
    Object& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    Object& s3 = hidden.CreateChild("s3");
    // Tagged in a different order from the expected result's start, and s3 sits under an inactive
    // parent.
    for (Object* o : {&s2, &nested, &s3})
        o->SetTag("Station");

    // Depth first: everything under s1 comes before its sibling s2, and inactive objects are
    // included.
    EXPECT_EQ(scene.FindWithTag("Station"), (std::vector<Object*>{&nested, &s2, &s3}));
    EXPECT_TRUE(scene.FindWithTag("Line").empty());
    EXPECT_EQ(scene.Find("collider"), &nested);
    EXPECT_EQ(scene.Find("s3"), &s3);
    EXPECT_EQ(scene.Find("missing"), nullptr);
    EXPECT_EQ(stations.FindChild("collider"), nullptr); // direct children only
    EXPECT_EQ(stations.FindInChildren("collider"), &nested);

    // The scene's own root is bookkeeping, not a scene object.
    EXPECT_EQ(scene.Find("Root"), nullptr);
    for (Object* o : scene.FindWithTag("Untagged"))
        EXPECT_NE(o, &scene.Root());
    Object& named = scene.CreateObject("Root");
    // The name itself is not reserved: an ordinary object called "Root" is found.
    EXPECT_EQ(scene.Find("Root"), &named);
}

TEST_F(Hierarchy, InstantiateBuildsEachCloneUnderItsParent) {
    Object& pool = scene.CreateObject("pool");
    Prefab token{"token", [](Object& o) { o.SetTag("Passenger"); }};
    Object& first = Instantiate(token, pool);
    Object& second = Instantiate(token, pool);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Order(pool), "tokentoken");
    // Both clones carry the tag, so the prefab's build function ran once for each of them.
    EXPECT_EQ(scene.FindWithTag("Passenger").size(), 2u);
}

} // namespace
} // namespace octo::testing
