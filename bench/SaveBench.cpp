// Cost of saving late in a game: one snapshot dump, and a frame in which the
// game asks for fifty saves (score points and network changes).
#include <benchmark/benchmark.h>

#include <string>

#include "game/progress/UserProgress.h"
#include "game/save/GameState.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

// 60 stations with waiting passengers and links, 7 lines, 20 trains.
GameState LateGame() {
    // Every value is computed from the loop indices, so each call gives the same state and the
    // benchmarks work on equal data.
    GameState g;
    g.cameraSize = 11.5f;
    g.locomotivesMax = 20;
    g.stationsUpgrade = 1;
    g.clock = {true, 41};
    constexpr int stations = 60, lines = 7, trains = 20;
    for (int i = 0; i < stations; ++i) {
        StationState s;
        s.stationId = i;
        s.stationType = i % 5;
        // Stations 0, 7, 14 and so on up to 56 hold 8 passengers: 9 of the 60.
        s.maxPassengers = i % 7 == 0 ? 8 : 5;
        s.stationTimer = (i % 4) * 0.1337f;
        // Ten stations to a row and six rows: x runs from -14.5 to 12.5, y from -7.5 to 7.5.
        s.stationPosition = {-14.5f + (i % 10) * 3.0f, -8.0f + (i / 10) * 3.0f + 0.5f, 0};
        for (int p = 0; p < 4; ++p)
            s.passengers.push_back((i + p + 1) % 5);
        for (int l = 0; l < 2; ++l) {
            const int line = (i + l) % lines;
            s.lines.push_back(line);
            ConnectionState c;
            // Both links lead to the next station, on two neighbouring lines; the last station,
            // 59, wraps round to 0.
            c.StationId = (i + 1) % stations;
            c.LineType = line;
            c.Direction = l;
            for (int k = 0; k < 3; ++k)
                c.Path.push_back({s.stationPosition.x + k * 0.7071068f, s.stationPosition.y + k * 0.333f, 0});
            s.connections.push_back(c);
            s.routeConnections.push_back({c.StationId, line, (i + l) % 8, l, l == 0, false});
        }
        g.stations.push_back(std::move(s));
    }
    for (int l = 0; l < lines; ++l) {
        LineState line;
        line.lineType = l;
        line.color = {0.1f * l, 0.55f, 0.9f - 0.1f * l, 1};
        for (int i = l; i < stations; i += lines)
            line.stations.push_back(i);
        line.tempSections.push_back({l, {l, l + 1}});
        g.lines.push_back(std::move(line));
    }
    for (int t = 0; t < trains; ++t) {
        LocomotiveState loco;
        loco.currentStationId = t;
        loco.nextStationID = t + 1;
        for (int k = 0; k < 6; ++k)
            loco.path.push_back({t * 0.37f + k, k * 0.61f, 0});
        loco.position = {t * 0.37f, 1.234567f, 0};
        loco.anchoredPosition = loco.position;
        loco.rotation = Quat::FromZ(t * 13.0f);
        loco.direction = t % 2;
        loco.maxPassengers = 6;
        loco.passengers = {0, 1, 2, 3};
        loco.stations = {t, t + 1, t + 2};
        g.lines[t % lines].locomotives.push_back(std::move(loco));
    }
    return g;
}

void BM_DumpLateGame(benchmark::State& state) {
    // Built outside the loop, so the time is that of ToJson with the string it returns, not of
    // making the state.
    ProgressRecord record{1234, true, LateGame()};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJson(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpLateGame);

void BM_ReadLateGame(benchmark::State& state) {
    const std::string text = ToJson(ProgressRecord{1234, true, LateGame()});
    for (auto _ : state) {
        // A new record for each pass, so nothing read earlier is left in it; its construction and
        // destruction are part of the time.
        ProgressRecord record;
        benchmark::DoNotOptimize(FromJson(text, record).ok);
    }
}
BENCHMARK(BM_ReadLateGame);

// Fifty saves in one frame, each asking for a fresh snapshot, then the end of frame.
void BM_FiftySavesCoalesced(benchmark::State& state) {
    // The store and the clock are declared before the progress object, so they are still alive
    // when it is destroyed.
    auto store = CreateMemoryStore();
    Time time;
    std::unique_ptr<UserProgress> owned = UserProgress::Load(*store, time);
    UserProgress& progress = *owned;
    const GameState game = LateGame();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            progress.SetScore(progress.Score() + 1);
            // The request carries a callable, and the state is copied when that is called, not
            // when it is passed. Capturing by reference holds because game outlives the loop.
            progress.RequestSave([&game] { return game; });
        }
        // One flush for the fifty requests; the time of an iteration is that of the whole batch,
        // not of one save.
        progress.FlushPending();
    }
}
BENCHMARK(BM_FiftySavesCoalesced);

// The same fifty saves written one by one, for comparison.
void BM_FiftySavesEachWritten(benchmark::State& state) {
    auto store = CreateMemoryStore();
    Time time;
    std::unique_ptr<UserProgress> owned = UserProgress::Load(*store, time);
    UserProgress& progress = *owned;
    const GameState game = LateGame();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            progress.SetScore(progress.Score() + 1);
            // The state is handed over directly here and flushed at once, which makes fifty
            // flushes per iteration. An iteration still covers fifty saves, so its time compares
            // directly with the coalesced case.
            progress.SetSavedGame(game);
            progress.FlushPending();
        }
    }
}
BENCHMARK(BM_FiftySavesEachWritten);

} // namespace
} // namespace octo
