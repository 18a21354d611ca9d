// What a save costs the frame: the main thread's share of writing the saved
// game (about 35 KB of JSON) and handing it to the disk writer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "BenchDirectory.h"
#include "platform/store/SqliteStore.h"

namespace {

using octo::bench::BenchDirectory;

void SetStringAndEndFrame(benchmark::State& state) {
    BenchDirectory dir;
    std::string error;
    auto store = octo::OpenSqliteStore(dir.Path(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string value(static_cast<size_t>(state.range(0)), '{');
    for (auto _ : state) {
        store->SetString("UserProgress", value);
        store->EndFrame();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    store->Flush();
}
BENCHMARK(SetStringAndEndFrame)->Arg(35 * 1024)->UseRealTime();

// The same at a frame's pace, so that the writer commits every frame's value
// (and checkpoints now and then) while the main thread is timed; "worst_us"
// is the slowest frame, where a stall on the disk would show.
void SetStringAndEndFrameEveryFrame(benchmark::State& state) {
    BenchDirectory dir;
    std::string error;
    auto store = octo::OpenSqliteStore(dir.Path(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string value(35 * 1024, '{');
    size_t frame = 0;
    double worst = 0;
    for (auto _ : state) {
        value[frame++ % value.size()] = '}';
        const auto start = std::chrono::steady_clock::now();
        store->SetString("UserProgress", value);
        store->EndFrame();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        worst = std::max(worst, spent.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.counters["worst_us"] = worst * 1e6;
    store->Flush();
}
BENCHMARK(SetStringAndEndFrameEveryFrame)->Iterations(1000)->UseManualTime();

} // namespace
