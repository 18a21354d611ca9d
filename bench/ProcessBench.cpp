// The shipped game as a whole process, beside bare SDL2 programs run the same
// way in the same iterations, the order turning: exec, the first presented
// frame and exit against bare/BareStart.cpp; the late game resumed against a
// new game; and the CPU a window costs while nothing moves (the menu, a paused
// game, the week-end dialog waiting) against bare/BareIdle.cpp, which only
// waits for events, with the late game running as the figure beside them.
// They need a display and a built game: `DISPLAY=:N TMPDIR=/dev/shm
// octoline_bench --benchmark_filter=Process` (a data directory in memory keeps
// the quit's disk sync out of the figures). Every process's output is thrown
// away; `hits` counts the iterations in which every process exited 0 and the
// game did what the case is named for.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchDirectory.h"
#include "LateGame.h"

extern char** environ;

namespace octo::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Finished {
    bool ok = false;     // started, and exited 0
    double wall = 0;     // seconds, exec to exit
    double cpu = 0;      // user + system seconds of the whole run
    double rssMb = 0;    // peak resident set
    double sampled = -1; // CPU seconds within the sampled window, if one was asked for
};

// User + system CPU seconds the process has used so far; -1 if it is gone.
double CpuSoFar(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs `argv` to its end, its output thrown away. With `from` < `to`, also
// the CPU it spends between those seconds after the exec.
Finished Run(const std::vector<std::string>& argv, double from = 0, double to = 0) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Finished f;
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return f;
    if (from < to) {
        std::this_thread::sleep_until(t0 + std::chrono::duration<double>(from));
        const double a = CpuSoFar(pid);
        std::this_thread::sleep_until(t0 + std::chrono::duration<double>(to));
        const double b = CpuSoFar(pid);
        if (a >= 0 && b >= 0) f.sampled = b - a;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return f;
    f.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    f.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    f.rssMb = static_cast<double>(usage.ru_maxrss) / 1024;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Ready(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run it under one (Xvfb)");
    return false;
}

// The saved game of a data directory, after a run has quit through the quit path.
std::optional<GameState> SavedGame(const std::string& directory) {
    std::string error;
    auto store = OpenSqliteStore(directory, error);
    if (!store) return std::nullopt;
    ProgressRecord record;
    if (!FromJson(store->GetString(UserProgress::SaveName).value_or(""), record).ok) return std::nullopt;
    return record._isGameSaved ? record._savedGame : std::nullopt;
}

size_t SavedTrains(const GameState& game) {
    size_t n = 0;
    for (const LineState& line : game.lines)
        n += line.locomotives.size();
    return n;
}

std::vector<std::string> Game(const std::string& dataDir, std::vector<std::string> more,
                              const char* binary = OCTOLINE_GAME_BINARY) {
    std::vector<std::string> argv{binary, "--data-dir", dataDir};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
}

// Runs `a` and `b` in turn, the order turning with `iteration`.
template <typename A, typename B> void InTurn(int64_t iteration, A a, B b) {
    if (iteration % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

// --- exec, first presented frame, exit ------------------------------------------------

// Goals: wall ratio <= 1.2, peak RSS ratio <= 1.2 (medians of the pairs).
void BM_ProcessFirstFrameVsBare(benchmark::State& state) {
    if (!Ready(state)) return;
    std::vector<double> game, floor, ratio, gameRss, floorRss;
    int hits = 0;
    for (auto _ : state) {
        BenchDirectory dir; // a first start: nothing stored yet
        Finished g, f;
        InTurn(
            state.iterations(),
            [&] {
                g = Run(Game(dir.Path(), {"--city", "Madrid", "--seconds", "0.001"}));
            },
            [&] { f = Run({OCTOLINE_BARE_START}); });
        state.SetIterationTime(g.wall);
        if (!g.ok || !f.ok) continue;
        ++hits;
        game.push_back(g.wall * 1e3);
        floor.push_back(f.wall * 1e3);
        ratio.push_back(g.wall / f.wall);
        gameRss.push_back(g.rssMb);
        floorRss.push_back(f.rssMb);
    }
    state.counters["game_ms"] = Median(game);
    state.counters["floor_ms"] = Median(floor);
    state.counters["ratio"] = Median(ratio);
    state.counters["game_rss_mb"] = Median(gameRss);
    state.counters["floor_rss_mb"] = Median(floorRss);
    state.counters["rss_ratio"] = Median(gameRss) / std::max(1e-9, Median(floorRss));
    state.counters["hits"] = hits;
}
BENCHMARK(BM_ProcessFirstFrameVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// The late game resumed from its data directory to its first presented frame
// and quit, against a new game the same way. A hit: both exited 0, the
// resumed game was saved again with all its stations and trains, and the new
// one with fewer stations. Goal: extra_ms <= 5 (the median of the pairs).
void BM_ProcessLateResumeVsNew(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchDirectory saved;
    if (std::string error; !StoreLateGame(saved.Path(), LateText(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> resume, fresh, extra;
    int hits = 0;
    for (auto _ : state) {
        BenchDirectory late, empty;
        late.CopyFrom(saved.Path());
        Finished r, n;
        InTurn(
            state.iterations(),
            [&] {
                r = Run(Game(late.Path(), {"--city", "Madrid", "--seconds", "0.001"}));
            },
            [&] {
                n = Run(Game(empty.Path(), {"--city", "Madrid", "--seconds", "0.001"}));
            });
        state.SetIterationTime(r.wall);
        const auto resumed = SavedGame(late.Path());
        const auto started = SavedGame(empty.Path());
        if (!r.ok || !n.ok || !resumed || !started || resumed->stations.size() != LateGame::kStations ||
            SavedTrains(*resumed) != LateGame::kTrains || started->stations.size() >= LateGame::kStations)
            continue;
        ++hits;
        resume.push_back(r.wall * 1e3);
        fresh.push_back(n.wall * 1e3);
        extra.push_back((r.wall - n.wall) * 1e3);
    }
    state.counters["resume_ms"] = Median(resume);
    state.counters["new_ms"] = Median(fresh);
    state.counters["extra_ms"] = Median(extra);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_ProcessLateResumeVsNew)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// --- a window while nothing moves ---------------------------------------------------

enum class Still { Menu, Paused, Dialog, Running };

// Each iteration runs the game for `kSeconds` and the bare idle program for
// as long, and compares the CPU each spends between `kFrom` and `kTo`: a
// share of one core. The game: the menu; the late game paused by Space at
// 0.2 s; the late game stored in the week's last night, whose dialog opens
// after 5 s and waits (the window is then sampled later); the late game
// playing (not still: the figure beside the others). A dialog run is a hit
// when the game was saved with the dialog's offer up.
// With OCTOLINE_BENCH_BASELINE naming another build of the game, that build
// runs the same case in every iteration too (`baseline_cpu_pct`), so that a
// change is measured side by side with what it changes.
// Goal: game_cpu_pct <= 3 while still.
void BM_ProcessStillVsBareIdle(benchmark::State& state) {
    if (!Ready(state)) return;
    const auto still = static_cast<Still>(state.range(0));
    const bool dialog = still == Still::Dialog;
    const double seconds = dialog ? 11 : 5, from = dialog ? 6.5 : 1.5, to = seconds - 0.5;
    BenchDirectory saved, scripts;
    if (std::string error;
        !StoreLateGame(saved.Path(), dialog ? LateTextBeforeWeekEnd() : LateText(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string pause = scripts.Path() + "/pause.json";
    std::ofstream(pause) << R"({"gestures": [], "events": [{"at": 0.2, "key": "Space"}]})";
    const std::string length = std::to_string(seconds);
    const char* baseline = std::getenv("OCTOLINE_BENCH_BASELINE");
    if (baseline && *baseline == '\0') baseline = nullptr;
    auto argv = [&](const std::string& dir, const char* binary) {
        if (still == Still::Menu) return Game(dir, {"--seconds", length}, binary);
        std::vector<std::string> args = Game(dir, {"--city", "Madrid", "--seconds", length}, binary);
        if (still == Still::Paused) args.insert(args.end(), {"--script", pause});
        return args;
    };
    // A dialog run counts when the game was saved with the dialog's offer up.
    auto kept = [&](const BenchDirectory& dir) {
        if (!dialog) return true;
        const auto game = SavedGame(dir.Path());
        return game && !game->offer.empty();
    };
    std::vector<double> game, floor, over, base;
    int hits = 0;
    for (auto _ : state) {
        BenchDirectory dir, baseDir;
        if (still != Still::Menu) {
            dir.CopyFrom(saved.Path());
            baseDir.CopyFrom(saved.Path());
        }
        Finished g, f, b;
        // The order of the runs turns with the iteration.
        std::vector<std::function<void()>> runs{
            [&] { g = Run(argv(dir.Path(), OCTOLINE_GAME_BINARY), from, to); },
            [&] {
                f = Run({OCTOLINE_BARE_IDLE, length}, from, to);
            }};
        if (baseline) runs.push_back([&] { b = Run(argv(baseDir.Path(), baseline), from, to); });
        std::rotate(runs.begin(), runs.begin() + state.iterations() % runs.size(), runs.end());
        for (const auto& run : runs)
            run();
        state.SetIterationTime(g.wall);
        if (!g.ok || !f.ok || g.sampled < 0 || f.sampled < 0 || !kept(dir)) continue;
        if (baseline && (!b.ok || b.sampled < 0 || !kept(baseDir))) continue;
        ++hits;
        game.push_back(g.sampled / (to - from) * 100);
        floor.push_back(f.sampled / (to - from) * 100);
        over.push_back((g.sampled - f.sampled) / (to - from) * 100);
        if (baseline) base.push_back(b.sampled / (to - from) * 100);
    }
    state.counters["game_cpu_pct"] = Median(game);
    state.counters["floor_cpu_pct"] = Median(floor);
    state.counters["over_floor_pct"] = Median(over);
    if (baseline) state.counters["baseline_cpu_pct"] = Median(base);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_ProcessStillVsBareIdle)
    ->ArgName("menu0_paused1_dialog2_running3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
} // namespace octo::bench
