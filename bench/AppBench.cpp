// The cost the gesture driver adds to a frame while a drag is under way.
#include <benchmark/benchmark.h>

#include "app/GestureDriver.h"

namespace {

void BM_GestureDriverDragFrame(benchmark::State& state) {
    octo::GestureScript script;
    script.source = "bench";
    octo::Gesture drag;
    drag.at = 0;
    drag.duration = 1e9; // never ends while measured
    for (int i = 0; i < 20; ++i)
        drag.path.push_back(octo::WorldPoint{{float(i), float(i % 3)}});
    script.gestures.push_back(drag);
    octo::GestureDriver driver(script,
                               [](const octo::ScriptPoint& p, std::string&) -> std::optional<octo::Vec2> {
                                   return std::get<octo::WorldPoint>(p).position;
                               });
    std::vector<octo::PointerSample> samples;
    double now = 0;
    for (auto _ : state) {
        samples.clear();
        now += 1.0 / 60;
        driver.Advance(now, samples);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_GestureDriverDragFrame);

} // namespace
