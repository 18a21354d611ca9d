// How the game's costs grow with the city: grid cities of 80, 150, 300, 600
// and 1200 stations of the same shape (10 lines, trains about 0.31 and
// waiting passengers about 6 per station; GridCity.h), their store paced like
// the game's so that the saved game is made as often as in play.
//   BM_FrameAtScale: the mean frame with trains at all points of their legs,
//   its 99th percentile ("p99_us"), the mean of the frames that handed the
//   saved game over to the store ("commit_us") and the mean per station
//   ("ns_per_station"). Play goes on through every week end (the benchmark
//   takes the station upgrade, between frames), so that every size times
//   running frames: without it a week end pauses the game after 70 seconds
//   and most of a long run would time a paused city. "departures",
//   "delivered", "commits", "saves" (snapshots made) and "week_ends" say what
//   the timed frames did.
//   BM_ResumeVsNewAtScale: a headless engine built and the stored game resumed
//   up to its first frame, against the same for a new game in the same
//   iteration ("extra_ms" is the difference).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GridCity.h"

namespace octo::bench {
namespace {

using Clock = std::chrono::steady_clock;

void BM_FrameAtScale(benchmark::State& state) {
    const GridShape shape = ScaledGrid(static_cast<int>(state.range(0)));
    GridCity city(shape, ScaledGridText(static_cast<int>(state.range(0))));
    // Past the first frames, in which every train is still on its first leg.
    for (int f = 0; f < 60; ++f)
        city.engine->Step(kGridFrame);
    std::mt19937 rng(3);
    std::vector<double> frames;
    frames.reserve(4096);
    double commitSum = 0;
    const long commitsBefore = city.store->Commits();
    const long savesBefore = city.store->Texts();
    long departures = 0, delivered = 0, weekEnds = 0;
    std::vector<Subscription> subs;
    for (Locomotive* train : city.controller->Locomotives()) {
        subs.push_back(train->PassengersUpdated.Subscribe([&] { ++departures; }));
        subs.push_back(train->PassengerDelivered.Subscribe([&] { ++delivered; }));
    }
    for (auto _ : state) {
        if (frames.size() % 600 == 599) {
            state.PauseTiming();
            city.Restock(rng);
            state.ResumeTiming();
        }
        const long commits = city.store->Commits();
        const auto t0 = Clock::now();
        city.engine->Step(kGridFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (city.store->Commits() != commits) commitSum += frames.back();
        if (city.upgrades->IsChoosing()) {
            state.PauseTiming();
            weekEnds += city.TakeWeekEnd();
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    const double mean = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
    state.counters["trains"] = static_cast<double>(city.controller->Locomotives().size());
    state.counters["waiting"] = static_cast<double>(city.Waiting());
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["ns_per_station"] = mean * 1000 / static_cast<double>(shape.Stations());
    const long commits = city.store->Commits() - commitsBefore;
    state.counters["commits"] = static_cast<double>(commits);
    state.counters["saves"] = static_cast<double>(city.store->Texts() - savesBefore);
    state.counters["departures"] = static_cast<double>(departures);
    state.counters["delivered"] = static_cast<double>(delivered);
    state.counters["week_ends"] = static_cast<double>(weekEnds);
    state.counters["commit_us"] = commits > 0 ? commitSum / static_cast<double>(commits) : 0;
}
BENCHMARK(BM_FrameAtScale)
    ->Arg(80)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);

void BM_ResumeVsNewAtScale(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    const GridShape shape = ScaledGrid(stations);
    const std::string& text = ScaledGridText(stations);
    const std::string empty = "{}";
    double resume = 0, fresh = 0;
    for (auto _ : state) {
        // The quit that follows (and its save) is not timed.
        const auto t0 = Clock::now();
        auto resumed = std::make_unique<GridCity>(shape, text);
        const auto t1 = Clock::now();
        resumed.reset();
        const auto t2 = Clock::now();
        auto started = std::make_unique<GridCity>(shape, empty);
        const auto t3 = Clock::now();
        started.reset();
        resume += std::chrono::duration<double, std::milli>(t1 - t0).count();
        fresh += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["resume_ms"] = resume / n;
    state.counters["new_ms"] = fresh / n;
    state.counters["extra_ms"] = (resume - fresh) / n;
    state.counters["KB"] = static_cast<double>(text.size()) / 1000;
}
BENCHMARK(BM_ResumeVsNewAtScale)
    ->Arg(80)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace octo::bench
