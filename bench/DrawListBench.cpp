// What a drawn frame of the late game spends on its draw list, without any
// drawing: the list built from the scene, and its hash (which tells whether the
// frame looks like the one on screen). The resumed game plays at the city's
// own pace between the timed builds, untimed, so that trains move, passengers
// board and alight and the tree changes as it does in the shipped game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "LateGame.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListHash.h"
#include "platform/render/SpriteLibrary.h"

namespace octo::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the objects of a subtree, and those of them that are active.
void CountObjects(const Object& o, size_t& all, size_t& active) {
    ++all;
    if (o.ActiveInHierarchy()) ++active;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        CountObjects(*o.Child(i), all, active);
}

// `hash`: time the hash of the list instead of its building.
void LateDrawList(benchmark::State& state, bool hash) {
    // A long run ends the resumed game (full stations count down): it is
    // resumed afresh every ten seconds of play.
    constexpr int kFramesPerGame = 600;
    const Vec2 display{1280, 720};
    const SpriteLibrary sprites;
    std::unique_ptr<LateGame> game;
    DrawList list;
    int frame = kFramesPerGame;
    static constexpr char kTreeWatch = 0;
    double changed = 0, commands = 0, world = 0;
    for (auto _ : state) {
        if (frame == kFramesPerGame) {
            game.reset();
            game = std::make_unique<LateGame>(&LateText(), nullptr, nullptr, true);
            frame = 0;
        }
        ++frame;
        game->engine.Step(LateGame::kFrame);
        Scene& scene = *game->engine.ActiveScene();
        Scene::TreeLookup& watch = scene.Lookup(&kTreeWatch);
        if (!scene.Current(watch)) ++changed;
        scene.Refreshed(watch);
        const auto t0 = Clock::now();
        if (hash) {
            BuildDrawList(scene, display, sprites, list);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(HashDrawList(list, display));
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t1).count());
        } else {
            BuildDrawList(scene, display, sprites, list);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        commands += static_cast<double>(list.commands.size());
        world += static_cast<double>(list.worldCount);
    }
    const double n = static_cast<double>(state.iterations());
    size_t all = 0, active = 0;
    if (game) CountObjects(game->engine.ActiveScene()->Root(), all, active);
    state.counters["trains"] = game ? static_cast<double>(game->Trains()) : 0;
    state.counters["objects"] = static_cast<double>(all);
    state.counters["active"] = static_cast<double>(active);
    state.counters["commands"] = commands / n;
    state.counters["world"] = world / n;
    // The share of frames in which an object or a component came, went,
    // moved in the tree or was switched on or off.
    state.counters["tree_changed"] = changed / n;
}

void BM_LateDrawList(benchmark::State& state) {
    LateDrawList(state, false);
}
BENCHMARK(BM_LateDrawList)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_LateDrawListHash(benchmark::State& state) {
    LateDrawList(state, true);
}
BENCHMARK(BM_LateDrawListHash)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
} // namespace octo::bench
