// What a frame costs the game before any game logic: the engine's own walk
// through start-ups, updates, late updates, end of frame, drawing (headless)
// and destruction, with an empty scene and with many updating objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace {

std::unique_ptr<octo::Engine> MakeEngine(octo::SceneBuilder build) {
    auto engine = std::make_unique<octo::Engine>(
        octo::EngineServices{octo::CreateHeadlessDisplay(), octo::CreateMemoryStore(), nullptr, 1});
    engine->RegisterScene("bench", std::move(build));
    engine->LoadScene("bench");
    return engine;
}

// The least an updating component does: read the frame time and move.
class Drifter : public octo::Component {
protected:
    void Update() override {
        octo::Object& o = GetObject();
        octo::Vec3 p = o.LocalPosition();
        p.x += GetEngine().GetTime().Delta();
        o.SetLocalPosition(p);
    }
};

void EmptyFrame(benchmark::State& state) {
    auto engine = MakeEngine([](octo::Scene&) {});
    for (auto _ : state)
        engine->Step(1 / 60.f);
}
BENCHMARK(EmptyFrame);

// Objects under a few parents, as stations and pieces sit in the game.
void FrameWithUpdatingObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = MakeEngine([count](octo::Scene& scene) {
        octo::Object* group = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 0) group = &scene.CreateObject("group");
            group->CreateChild("object").AddComponent<Drifter>();
        }
    });
    engine->Step(1 / 60.f); // start-ups happen once, outside the measure
    for (auto _ : state)
        engine->Step(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
