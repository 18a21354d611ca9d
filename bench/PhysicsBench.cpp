// Pointer hit tests and overlap queries over a map-sized crowd of colliders:
// 2,000 rotated boxes scattered over a 200 x 200 area (pieces of drawn lines
// are of this kind and count).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

constexpr int kBoxes = 2000;
constexpr float kArea = 200;

struct Crowd {
    Engine engine{{CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 7}};
    std::vector<Vec2> points;

    Crowd() {
        engine.RegisterScene("bench", [](Scene&) {});
        engine.LoadScene("bench");
        Scene& scene = *engine.ActiveScene();
        Random& rng = engine.GetRandom();
        for (int i = 0; i < kBoxes; ++i) {
            Object& o = scene.CreateObject("box");
            o.SetLocalPosition({rng.Range(0.f, kArea), rng.Range(0.f, kArea), rng.Range(-1.f, 0.f)});
            o.SetLocalRotation(Quat::FromZ(rng.Range(0.f, 360.f)));
            o.AddComponent<BoxCollider>(Vec2{rng.Range(0.5f, 3.f), 0.15f + rng.Range(0.f, 1.f)});
        }
        for (int i = 0; i < 1024; ++i)
            points.push_back({rng.Range(0.f, kArea), rng.Range(0.f, kArea)});
        engine.Physics().PickAt({0, 0}); // builds every shape once
    }
};

void BM_PickAt(benchmark::State& state) {
    Crowd crowd;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += crowd.engine.Physics().PickAt(crowd.points[i++ % crowd.points.size()]) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickAt);

// A ghost following the finger: the probe moves before every query, as it
// does once per frame during a drag.
void BM_OverlapMovingProbe(benchmark::State& state) {
    Crowd crowd;
    Object& ghost = crowd.engine.ActiveScene()->CreateObject("ghost");
    ghost.SetLocalRotation(Quat::FromZ(30));
    BoxCollider& probe = ghost.AddComponent<BoxCollider>(Vec2{1.5f, 0.6f});
    std::vector<Collider*> found;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        Vec2 p = crowd.points[i++ % crowd.points.size()];
        ghost.SetLocalPosition({p.x, p.y, 0});
        crowd.engine.Physics().OverlapCollider(probe, found);
        total += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapMovingProbe);

// Every box moved since the last query: the worst case of the lazy refresh.
void BM_OverlapAfterAllMoved(benchmark::State& state) {
    Crowd crowd;
    Scene& scene = *crowd.engine.ActiveScene();
    Object& ghost = scene.CreateObject("ghost");
    BoxCollider& probe = ghost.AddComponent<BoxCollider>(Vec2{1.5f, 0.6f});
    std::vector<Collider*> found;
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? -0.05f : 0.05f;
        for (size_t c = 0; c < scene.Root().ChildCount(); ++c) {
            Object* o = scene.Root().Child(c);
            o->SetLocalPosition(o->LocalPosition() + Vec3{shift, 0, 0});
        }
        crowd.engine.Physics().OverlapCollider(probe, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapAfterAllMoved);

} // namespace
} // namespace octo
