/*
 * Runs Pool with a small component that counts its Init and Reset calls, inside a scene of a
 * headless engine. The prefab's builder leaves each clone moved and scaled, the factory hangs it
 * under a container object, and the pool hands the components out and takes them back. The cases
 * compare the counters, the container's children and the pool's own counts to pin down when an
 * object is made, initialised, reset and reused.
 */
#include <gtest/gtest.h>

#include "game/pools/Pool.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

class Piece : public Component, public IResettable<Piece> {
public:
    void Init(Pool<Piece>& pool) override {
        pool_ = &pool;
        ++inits;
    }
    void Reset() override { ++resets; }
    Pool<Piece>* pool_ = nullptr;
    int inits = 0;
    int resets = 0;
};

class PoolTest : public ::testing::Test {
protected:
    // The scene has to be loaded before ActiveScene is asked for it. The container stands at (7,
    // 7, 0), so a clone put at the world origin instead of the container's would not pass the
    // check for a zero local position.
    PoolTest() : engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
        scene = engine.ActiveScene();
        container = &scene->CreateObject("Pieces");
        container->SetLocalPosition({7, 7, 0});
    }
    PrefabFactory<Piece> Factory() { return PrefabFactory<Piece>(Prefab{"Piece", &BuildPiece}, *container); }
    // The template places and scales its clone; the factory must undo both.
    static void BuildPiece(Object& o) {
        o.AddComponent<Piece>();
        o.SetLocalPosition({3, 4, 0});
        o.SetLocalScale({2, 2, 2});
    }
    Engine engine;
    Scene* scene = nullptr;
    Object* container = nullptr;
};

TEST_F(PoolTest, MadeInAdvanceObjectsAreIdleInTheContainer) {
    Pool<Piece> pool(Factory(), 10);
    EXPECT_EQ(pool.Parent(), container);
    ASSERT_EQ(container->ChildCount(), 10u);
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        Object& o = *container->Child(i);
        EXPECT_FALSE(o.ActiveSelf());
        EXPECT_EQ(o.LocalPosition(), Vec3(0, 0, 0));
        EXPECT_EQ(o.LocalScale(), Vec3::One());
        Piece* piece = o.GetComponent<Piece>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->pool_, &pool);
        EXPECT_EQ(piece->inits, 1);
    }
    EXPECT_EQ(pool.FreeCount(), 10u);
    EXPECT_TRUE(pool.InUse().empty());
}

TEST_F(PoolTest, GrowsOnlyWhenNothingIsIdle) {
    Pool<Piece> pool(Factory(), 10);
    // Ten calls use up the ten idle objects without making one; only the eleventh call finds none
    // and adds a child.
    for (int i = 0; i < 10; ++i)
        pool.Get();
    EXPECT_EQ(pool.CreatedCount(), 10u);
    Piece& extra = pool.Get();
    EXPECT_EQ(pool.CreatedCount(), 11u);
    EXPECT_EQ(container->ChildCount(), 11u);
    EXPECT_EQ(extra.pool_, &pool);
    EXPECT_EQ(extra.inits, 1);
    EXPECT_EQ(pool.InUse().size(), 11u);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(PoolTest, HandsOutUnchangedAndInOrderOfReturn) {
    Pool<Piece> pool(Factory());
    Piece& a = pool.Get();
    Piece& b = pool.Get();
    Piece& c = pool.Get();
    EXPECT_FALSE(a.GetObject().ActiveSelf()) << "Get does not activate";
    EXPECT_EQ(a.resets, 0) << "Get does not reset";

    // b goes back before a, against their creation order, so neither a last-in-first-out pool nor
    // one sorted by creation could pass.
    pool.Return(b);
    pool.Return(a);
    EXPECT_EQ(b.resets, 1);
    EXPECT_EQ(pool.InUse(), (std::vector<Piece*>{&c}));
    EXPECT_EQ(&pool.Get(), &b) << "first given back, first handed out";
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_EQ(pool.CreatedCount(), 3u);
    EXPECT_EQ(a.resets, 1) << "a reused object is not reset again on Get";
}

TEST_F(PoolTest, ObjectsMadeInAdvanceComeOutInCreationOrder) {
    Pool<Piece> pool(Factory(), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(&pool.Get().GetObject(), container->Child(i));
}

} // namespace
} // namespace octo
