// What the store writes to disk per minute of play, at every size of city:
// for ten seconds of real time, 60 frames a second, each frame writes the
// grid city's saved game (ScaledGrid, GridCity.h) to the game's SQLite store
// as a game in play does, and the store commits at its own pace. The bytes
// the process hands to the file system (/proc/self/io "wchar": the
// database, its log and their syncs) are counted and scaled to a minute.
// Goal: at most 30 MB a minute at every size to 1200 stations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "BenchDirectory.h"
#include "GridCity.h"
#include "platform/store/SqliteStore.h"

namespace octo::bench {
namespace {

long long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "wchar:") return value;
    return -1;
}

void BM_DiskPerMinuteAtScale(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    std::string text = ScaledGridText(stations);
    constexpr double kSeconds = 10;
    double written = 0, spent = 0;
    long frames = 0;
    for (auto _ : state) {
        BenchDirectory dir;
        std::string error;
        auto store = OpenSqliteStore(dir.Path(), error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        const long long before = BytesWritten();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSeconds)) {
            // Every frame's save differs a little from the one before.
            text[text.size() / 2] = static_cast<char>('0' + frames % 10);
            store->SetString("UserProgress", text);
            store->EndFrame();
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        store.reset(); // the quit's last commit
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        written += static_cast<double>(BytesWritten() - before);
    }
    state.counters["MB_per_min"] = written / 1e6 / spent * 60;
    state.counters["KB_save"] = static_cast<double>(text.size()) / 1000;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_DiskPerMinuteAtScale)
    ->Arg(80)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace octo::bench
