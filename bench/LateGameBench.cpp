// The late game as the player feels it: the save the main thread sees in a
// frame (snapshot, text, hand-off to the store) against rapidjson writing the
// same records; the resume of that save to its first presented frame against
// a new game's, and its parse against rapidjson's DOM parse; a frame with the pointer resting on the map
// against the same frame with no pointer. The paired benchmarks run both sides in turn in every iteration and
// report the ratio, the figure the goals are stated in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchDirectory.h"
#include "LateGame.h"
#include "RapidJsonFloor.h"
#include "game/progress/ProgressRecord.h"
#include "platform/core/Allocator.h"
#include "platform/json/Json.h"
#include "platform/render/SdlDisplay.h"
#include "platform/store/SqliteStore.h"

namespace octo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `work`, then `floor`, in every iteration and reports their means as
// "<name>_us" and "floor_us" and the ratio of the two: both sides see the same
// moment of a shared machine.
template <typename Work, typename Floor>
void SideBySide(benchmark::State& state, const std::string& name, Work work, Floor floor) {
    double spent = 0, floorSpent = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        floor();
        const auto t2 = Clock::now();
        spent += Seconds(t0, t1);
        floorSpent += Seconds(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[name + "_us"] = spent / n * 1e6;
    state.counters["floor_us"] = floorSpent / n * 1e6;
    state.counters["ratio"] = spent / floorSpent;
}

ProgressRecord LateRecord() {
    ProgressRecord record;
    FromJson(LateText(), record);
    return record;
}

void Describe(benchmark::State& state, const LateGame& game, const std::string& text) {
    state.counters["stations"] = static_cast<double>(game.controller->Stations().size());
    state.counters["lines"] = static_cast<double>(game.controller->Lines().size());
    state.counters["stops"] = static_cast<double>(game.Stops());
    state.counters["trains"] = static_cast<double>(game.Trains());
    state.counters["passengers"] = static_cast<double>(game.WaitingPassengers());
    state.counters["KB"] = static_cast<double>(text.size()) / 1000;
}

// --- save ------------------------------------------------------------------------

// One save as the frame sees it: the controller asks, the end of frame builds
// the snapshot and its text and hands it to the SQLite store, whose writer
// thread puts it on disk meanwhile.
struct SaveSide {
    BenchDirectory dir;
    std::unique_ptr<LateGame> game;
    KeyValueStore* store = nullptr;

    bool Open(benchmark::State& state) {
        std::string error;
        auto sqlite = OpenSqliteStore(dir.Path(), error);
        if (!sqlite) {
            state.SkipWithError(error.c_str());
            return false;
        }
        store = sqlite.get();
        game = std::make_unique<LateGame>(&LateText(), std::move(sqlite));
        return true;
    }
    // The whole of a save: the game hands the text's making to the store's
    // disk writer, so it is read back here, which makes it on this thread.
    void Save() {
        game->controller->UpdateProgress();
        game->progress->FlushPending();
        benchmark::DoNotOptimize(store->GetString(UserProgress::SaveName));
        store->EndFrame();
    }
};

void BM_LateSave(benchmark::State& state) {
    SaveSide side;
    if (!side.Open(state)) return;
    for (auto _ : state)
        side.Save();
    Describe(state, *side.game, LateText());
}
BENCHMARK(BM_LateSave)->Unit(benchmark::kMicrosecond);

// Floor: rapidjson's writer, the same records from plain structs.
void BM_LateSaveFloor(benchmark::State& state) {
    const ProgressRecord record = LateRecord();
    rapidjson::StringBuffer buffer;
    for (auto _ : state) {
        floor::WriteProgress(buffer, record);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.counters["KB"] = static_cast<double>(buffer.GetSize()) / 1000;
}
BENCHMARK(BM_LateSaveFloor)->Unit(benchmark::kMicrosecond);

// Goal: ratio <= 1.2.
void BM_LateSaveVsFloor(benchmark::State& state) {
    SaveSide side;
    if (!side.Open(state)) return;
    const ProgressRecord record = LateRecord();
    rapidjson::StringBuffer buffer;
    SideBySide(
        state, "save", [&] { side.Save(); },
        [&] {
            floor::WriteProgress(buffer, record);
            benchmark::DoNotOptimize(buffer.GetString());
        });
}
BENCHMARK(BM_LateSaveVsFloor)->Unit(benchmark::kMicrosecond);

// --- resume ----------------------------------------------------------------------

// A late resume as the shipped game starts one, to its first presented frame:
// the store opened in a data directory holding the late game, a window, the
// engine, the city scene resuming the game, one frame drawn and presented.
// Against it, in the same iteration and the order turning, a new game from a
// data directory holding nothing. Each side starts from a fresh copy of its
// directory (untimed); an iteration counts as a hit when the resumed city has
// the late game's stations and trains and the new one has not.
struct StartSide {
    explicit StartSide(std::string from) : pristine(std::move(from)) {}
    std::string pristine; // the directory every run starts from a copy of
    BenchDirectory run;
    double seconds = 0;
    size_t stations = 0, trains = 0;

    bool Start(benchmark::State& state) {
        run.CopyFrom(pristine);
        const auto t0 = Clock::now();
        std::string error;
        auto store = OpenSqliteStore(run.Path(), error);
        auto display = store ? CreateSdlDisplay(DisplayConfig{}, error) : nullptr;
        if (!display) {
            state.SkipWithError(("no store or no window (run under a display): " + error).c_str());
            return false;
        }
        auto engine =
            std::make_unique<Engine>(EngineServices{std::move(display), std::move(store), nullptr, 7});
        std::unique_ptr<UserProgress> progress = UserProgress::Load(*engine);
        RegisterScenes(*engine, *progress, AppOptions{});
        engine->LoadScene("Madrid");
        engine->Step(LateGame::kFrame);
        seconds = Seconds(t0, Clock::now());
        const GameController* controller = engine->ActiveScene()->FindComponent<GameController>();
        stations = controller ? controller->Stations().size() : 0;
        trains = controller ? controller->Locomotives().size() : 0;
        engine->Shutdown();
        progress.reset();
        return true;
    }
};

// Goal: at most 5 ms over the new game (extra_ms, the median of the pairs).
void BM_LateResume(benchmark::State& state) {
    TuneAllocator(); // as the shipped game's main does
    BenchDirectory saved, empty;
    if (std::string error; !StoreLateGame(saved.Path(), LateText(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    StartSide resume(saved.Path()), fresh(empty.Path());
    std::vector<double> resumes, news, extras;
    int hits = 0;
    bool resumeFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ok = resumeFirst ? resume.Start(state) && fresh.Start(state)
                                    : fresh.Start(state) && resume.Start(state);
        if (!ok) return;
        resumeFirst = !resumeFirst;
        state.SetIterationTime(resume.seconds);
        resumes.push_back(resume.seconds * 1e3);
        news.push_back(fresh.seconds * 1e3);
        extras.push_back((resume.seconds - fresh.seconds) * 1e3);
        if (resume.stations == LateGame::kStations && resume.trains == LateGame::kTrains &&
            fresh.stations < LateGame::kStations)
            ++hits;
        state.ResumeTiming();
    }
    state.counters["resume_ms"] = Median(resumes);
    state.counters["new_ms"] = Median(news);
    state.counters["extra_ms"] = Median(extras);
    state.counters["hits"] = hits;
    state.counters["missed"] = static_cast<double>(state.iterations()) - hits;
    state.counters["KB"] = static_cast<double>(LateText().size()) / 1000;
}
BENCHMARK(BM_LateResume)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_LateParse(benchmark::State& state) {
    const std::string& text = LateText();
    for (auto _ : state) {
        ProgressRecord record;
        benchmark::DoNotOptimize(FromJson(text, record).ok);
    }
    state.counters["KB"] = static_cast<double>(text.size()) / 1000;
}
BENCHMARK(BM_LateParse)->Unit(benchmark::kMicrosecond);

// Floor: rapidjson's DOM parse of the same text.
void BM_LateParseFloor(benchmark::State& state) {
    const std::string& text = LateText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(BM_LateParseFloor)->Unit(benchmark::kMicrosecond);

// Goal: ratio <= 2.
void BM_LateParseVsFloor(benchmark::State& state) {
    const std::string& text = LateText();
    SideBySide(
        state, "parse",
        [&] {
            ProgressRecord record;
            benchmark::DoNotOptimize(FromJson(text, record).ok);
        },
        [&] {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(document.IsObject());
        });
}
BENCHMARK(BM_LateParseVsFloor)->Unit(benchmark::kMicrosecond);

// --- a frame with a resting pointer ---------------------------------------------------

// The pointer rests on the map, between stations, where nothing reacts.
void RestPointer(LateGame& game) {
    const Vec2 a = game.ScreenOf(*game.controller->Stations()[0]);
    const Vec2 b = game.ScreenOf(*game.controller->Stations()[1]);
    game.engine.Input().Feed({PointerSample::Phase::Move, (a + b) * 0.5f + Vec2{0, 37}});
    game.engine.Step(LateGame::kFrame);
}

void BM_LateFramePointerResting(benchmark::State& state) {
    LateGame game(&LateText());
    RestPointer(game);
    for (auto _ : state)
        game.engine.Step(LateGame::kFrame);
    Describe(state, game, LateText());
}
BENCHMARK(BM_LateFramePointerResting)->Unit(benchmark::kMicrosecond);

// Floor: the same frame with no pointer.
void BM_LateFrameNoPointer(benchmark::State& state) {
    LateGame game(&LateText());
    for (auto _ : state)
        game.engine.Step(LateGame::kFrame);
}
BENCHMARK(BM_LateFrameNoPointer)->Unit(benchmark::kMicrosecond);

// Goal: ratio <= 1.5. The progress record is bound to one game at a time, so
// each iteration resumes the late game twice in turn, once per side, and
// times a run of frames of each: both sides save as the game does.
void BM_LateFramePointerVsNone(benchmark::State& state) {
    constexpr int kFrames = 60;
    double spent = 0, floorSpent = 0;
    auto run = [](LateGame& game) {
        const auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f)
            game.engine.Step(LateGame::kFrame);
        return Seconds(t0, Clock::now());
    };
    auto resting = [&] {
        LateGame game(&LateText());
        RestPointer(game);
        spent += run(game);
    };
    auto none = [&] {
        LateGame game(&LateText());
        floorSpent += run(game);
    };
    bool pointerFirst = true; // the order turns each iteration
    for (auto _ : state) {
        if (pointerFirst) {
            resting();
            none();
        } else {
            none();
            resting();
        }
        pointerFirst = !pointerFirst;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["pointer_us"] = spent / frames * 1e6;
    state.counters["floor_us"] = floorSpent / frames * 1e6;
    state.counters["ratio"] = spent / floorSpent;
}
BENCHMARK(BM_LateFramePointerVsNone)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace octo::bench
