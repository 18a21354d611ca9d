// Local and world transforms through a parent chain.
#include <gtest/gtest.h>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// An absolute margin, shared by coordinates, degrees and the quaternion dot product.
constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// Same rotation: q and -q are one rotation.
void ExpectSameRotation(Quat a, Quat b, const std::string& what) {
    // For unit quaternions the dot product is the cosine of half the angle between them: 1 for the
    // same rotation, -1 when one carries the opposite sign, hence the abs below. With kTol as the
    // margin, turns up to about 1.6 degrees apart still match.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, kTol) << what;
}

// A local pose, relative to the parent; the turn is about z only.
struct Pose {
    Vec3 position;
    float degrees;
    Vec3 scale;
};

void Apply(Object& o, Pose p) {
    o.SetLocalPosition(p.position);
    o.SetLocalRotation(Quat::FromZ(p.degrees));
    o.SetLocalScale(p.scale);
}

class Transform : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeHeadlessEngine();
    // Bound from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    Scene& scene = *engine->ActiveScene();
};

TEST_F(Transform, WorldPointOfAKnownChain) {
    // Parent at (1,2) turned 90 degrees and doubled; child at local (1,0).
    Object& parent = scene.CreateObject("parent");
    Apply(parent, {{1, 2, 0}, 90, {2, 2, 1}});
    Object& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1,0) doubles to (2,0), turns to (0,2), and adding (1,2) gives
    // (1,4).
    ExpectNear(child.Position(), {1, 4, 0}, "child position");
    // By the same steps (0,1) becomes (0,2), then (-2,0), then (-1,2).
    ExpectNear(parent.TransformPoint({0, 1, 0}), {-1, 2, 0}, "parent +y");
    EXPECT_NEAR(child.Rotation().ZDegrees(), 90, kTol);
    child.SetPosition({0, 0, 0});
    // The inverse runs the steps backwards: the origin less (1,2) is (-1,-2), turned back by 90
    // degrees it is (-2,1), and halved (-1,0.5).
    ExpectNear(child.LocalPosition(), {-1, 0.5f, 0}, "local of world origin");
}

// Chains of poses, uniform and non-uniform scales, turned and mirrored.
const std::vector<std::vector<Pose>> kChains = {
    {{{3, -2, 0}, 0, {1, 1, 1}}},
    {{{3, -2, 0}, 30, {2, 2, 1}}, {{-1, 4, 0}, -75, {0.5f, 0.5f, 1}}},
    {{{0, 0, 0}, 90, {2, 1, 1}}, {{1, 1, 0}, 0, {1, 3, 1}}},
    {{{5, 5, 1}, 180, {1, 1, 1}}, {{2, 0, 0}, 45, {3, 3, 1}}, {{0, 1, 0}, 10, {0.25f, 0.25f, 1}}},
    {{{1, 2, 0}, 270, {-1, 1, 1}}},
};

// Matched to kChains by index, so a chain added there needs its entry here. Uniform means equal x
// and y scales at each link; z may differ, and the mirrored chain with -1 and 1 does not count.
const bool kUniformChains[] = {true, true, false, true, false};

// Builds the chain from the root down and returns its last object. The chain must hold at least
// one pose, since the result is dereferenced; a null parent puts the first object at the scene's
// root.
Object& BuildChain(Scene& scene, const std::vector<Pose>& chain, const std::string& prefix) {
    Object* at = nullptr;
    for (size_t i = 0; i < chain.size(); ++i) {
        at = &scene.CreateObject(prefix + std::to_string(i), at);
        Apply(*at, chain[i]);
    }
    return *at;
}

TEST_F(Transform, InverseTransformPointUndoesTransformPoint) {
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2.5f, 7, 0}, {0.1f, -0.3f, 2}};
    for (size_t c = 0; c < kChains.size(); ++c) {
        Object& leaf = BuildChain(scene, kChains[c], "c" + std::to_string(c) + "-");
        for (Vec3 p : points) {
            std::string what = "chain " + std::to_string(c);
            ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(p)), p, what + " local->world->local");
            // Here p is taken as a world point, so the inverse is checked from both sides.
            ExpectNear(leaf.TransformPoint(leaf.InverseTransformPoint(p)), p, what + " world->local->world");
        }
        ExpectNear(leaf.TransformPoint({}), leaf.Position(), "origin is the position");
    }
}

TEST_F(Transform, ReparentingKeepsTheWorldTransformWhenAsked) {
    // The 20 degree turn sets the child's axes at a slant to a stretched parent's, which skews its
    // frame; position, rotation and scale alone cannot hold a skew.
    const Pose child = {{1.5f, -0.5f, 0}, 20, {1, 1, 1}};
    for (size_t from = 0; from < kChains.size(); ++from) {
        for (size_t to = 0; to < kChains.size(); ++to) {
            std::string what = "from chain " + std::to_string(from) + " to chain " + std::to_string(to);
            // The old chain is built first, so its top is the root's child 0 and the new chain's
            // top is child 1; the cleanup below counts on that order.
            Object& oldParent = BuildChain(scene, kChains[from], "f");
            Object& newParent = BuildChain(scene, kChains[to], "t");
            Object& obj = oldParent.CreateChild("obj");
            Apply(obj, child);
            Vec3 pos = obj.Position();
            Quat rot = obj.Rotation();
            Vec3 scale = obj.LossyScale();
            // Under chains that only scale uniformly the whole local frame can be kept exactly.
            const bool uniform = kUniformChains[from] && kUniformChains[to];
            const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {-2, 3, 0}};
            Vec3 before[3];
            for (int i = 0; i < 3; ++i)
                before[i] = obj.TransformPoint(probes[i]);

            obj.SetParent(&newParent, true);
            ExpectNear(obj.Position(), pos, what + ": position");
            ExpectSameRotation(obj.Rotation(), rot, what + ": rotation");
            ExpectNear(obj.LossyScale(), scale, what + ": scale");
            if (uniform)
                for (int i = 0; i < 3; ++i)
                    ExpectNear(obj.TransformPoint(probes[i]), before[i], what + ": frame");

            obj.SetParent(nullptr, true);
            ExpectNear(obj.Position(), pos, what + ": position at the root");
            ExpectNear(obj.LocalPosition(), pos, what + ": root local is world");

            // Going back under the old parent also takes obj off the root, so destroying the two
            // chain tops removes it as well.
            obj.SetParent(&oldParent, false);
            ExpectNear(obj.LocalPosition(), pos, what + ": local kept without keepWorld");
            // Both indices are read before the step, so the first Destroy must leave the root's
            // child list unshifted; the objects are gone once the step has run.
            scene.Destroy(*scene.Root().Child(0));
            scene.Destroy(*scene.Root().Child(1));
            engine->Step(1 / 60.f);
            // Fatal, because a leftover child would shift the indices for the next pair of chains.
            ASSERT_EQ(scene.Root().ChildCount(), 0u);
        }
    }
}

TEST_F(Transform, LossyScaleFollowsTurnsUnderANonUniformParent) {
    // A child turned a quarter under a parent stretched along x is stretched along its own y.
    Object& parent = scene.CreateObject("parent");
    parent.SetLocalScale({2, 1, 1});
    Object& child = parent.CreateChild("child");
    child.SetLocalRotation(Quat::FromZ(90));
    // The child's y axis lies along the parent's x and picks up the 2; its x axis lies along the
    // parent's y and keeps 1.
    ExpectNear(child.LossyScale(), {1, 2, 1}, "quarter turn");
    child.SetLocalRotation(Quat::FromZ(0));
    child.SetLocalScale({3, 0.5f, 1});
    ExpectNear(child.LossyScale(), {6, 0.5f, 1}, "no turn");
}

TEST_F(Transform, VersionMovesWhenTheObjectOrAnAncestorMoves) {
    Object& grand = scene.CreateObject("grand");
    Object& parent = grand.CreateChild("parent");
    Object& leaf = parent.CreateChild("leaf");
    Object& other = scene.CreateObject("other");
    // The order matters: each change acts on what the earlier ones left, and "other" is an
    // ancestor of leaf only after the reparenting.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"grand moved",
         [&] {
             grand.SetLocalPosition({1, 0, 0});
         }},
        {"parent turned", [&] { parent.SetLocalRotation(Quat::FromZ(5)); }},
        {"leaf scaled",
         [&] {
             leaf.SetLocalScale({2, 2, 1});
         }},
        {"leaf reparented", [&] { leaf.SetParent(&other); }},
        {"new parent moved",
         [&] {
             other.SetPosition({0, 3, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        // Read afresh for each change and compared only for inequality, so the size of the
        // version's step is left open.
        unsigned long before = leaf.TransformVersion();
        change();
        EXPECT_NE(leaf.TransformVersion(), before) << what;
    }
    unsigned long before = leaf.TransformVersion();
    grand.SetLocalPosition({9, 9, 0}); // no longer an ancestor
    EXPECT_EQ(leaf.TransformVersion(), before);
}

} // namespace
} // namespace octo::testing
