// What trains cost a frame late in a game: a city of 80 stations on a grid,
// 7 lines, 25 trains and 500 waiting passengers wanting 8 kinds (so that
// many cannot be served by the line they wait on and the route search runs),
// resumed through the game controller from a saved game.
//   BM_LateGameFrameWithTrains: the mean frame, trains at all points of their legs.
//   BM_FrameWhereAllTrainsDepart: the frame in which all 25 arrive and depart
//   at once (every leg is 2 units long and they set off together).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "QuietMadrid.h"
#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/ProgressRecord.h"
#include "game/progress/UserProgress.h"
#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

constexpr int kColumns = 10;
constexpr int kRows = 8;
constexpr int kLines = 7;
constexpr int kTrains = 25;
constexpr int kWaiting = 500;
constexpr int kKinds = 8;
constexpr float kFrame = 1 / 60.0f;

int Id(int column, int row) {
    return row * kColumns + column;
}

ConnectionState Link(int to, int line, int direction) {
    return {to, {}, line, direction};
}
RouteConnectionState Port(int to, int line, Route route, bool ending = false) {
    return {to, line, ToInt(route), 0, ending, false};
}

// Line i runs along row i from left to right, then up to the last station of
// row i + 1, which the next line also serves: one network, legs of 2 units.
GameState GridGame(bool together) {
    std::mt19937 rng(11);
    GameState game;
    game.cameraSize = 9;
    game.locomotivesMax = kTrains;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            StationState s;
            s.stationId = Id(c, r);
            s.stationType = static_cast<int32_t>(rng() % kKinds);
            s.maxPassengers = Station::maxPassengers;
            s.stationPosition = {2.0f * c - 9, 2.0f * r - 7, 0};
            game.stations.push_back(s);
        }
    for (int i = 0; i < kWaiting; ++i)
        game.stations[rng() % game.stations.size()].passengers.push_back(
            static_cast<int32_t>(rng() % kKinds));

    const float hue[kLines][3] = {{.85f, .3f, .1f}, {0, .45f, .7f},  {0, .6f, .45f}, {.8f, .6f, 0},
                                  {.6f, .3f, .7f},  {.9f, .4f, .6f}, {.4f, .4f, .4f}};
    for (int i = 0; i < kLines; ++i) {
        LineState line;
        line.lineType = i;
        line.color = {hue[i][0], hue[i][1], hue[i][2], 1};
        for (int c = 0; c < kColumns; ++c)
            line.stations.push_back(Id(c, i));
        line.stations.push_back(Id(kColumns - 1, i + 1));
        for (size_t k = 0; k < line.stations.size(); ++k) {
            StationState& s = game.stations[static_cast<size_t>(line.stations[k])];
            s.lines.push_back(i);
            const bool up = k + 1 == line.stations.size();
            if (k > 0) {
                s.connections.push_back(Link(line.stations[k - 1], i, 1));
                s.routeConnections.push_back(Port(line.stations[k - 1], i, up ? Route::Botom : Route::Left));
            }
            if (k + 1 < line.stations.size()) {
                const bool turns = k + 2 == line.stations.size();
                s.connections.push_back(Link(line.stations[k + 1], i, 0));
                s.routeConnections.push_back(
                    Port(line.stations[k + 1], i, turns ? Route::Top : Route::Right));
            }
            if (k == 0) s.routeConnections.push_back(Port(s.stationId, i, Route::Left, true));
            if (up) s.routeConnections.push_back(Port(s.stationId, i, Route::Right, true));
        }
        game.lines.push_back(line);
    }
    // Trains spread along the lines, each at a station of its own, heading on.
    for (int t = 0; t < kTrains; ++t) {
        LineState& line = game.lines[static_cast<size_t>(t % kLines)];
        const size_t k = static_cast<size_t>(1 + 2 * (t / kLines));
        const StationState& from = game.stations[static_cast<size_t>(line.stations[k])];
        const StationState& to = game.stations[static_cast<size_t>(line.stations[k + 1])];
        LocomotiveState train;
        train.currentStationId = from.stationId;
        train.nextStationID = to.stationId;
        const float along = together ? 0.0f : static_cast<float>(rng() % 100) / 100.0f;
        train.position = Lerp(from.stationPosition, to.stationPosition, along);
        train.anchoredPosition = train.position;
        train.path = {train.position, to.stationPosition};
        train.maxPassengers = 6;
        train.stations = line.stations;
        line.locomotives.push_back(train);
    }
    return game;
}

class TrainCity {
public:
    explicit TrainCity(bool together) : engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 7}) {
        engine.Store().SetString(UserProgress::SaveName, ToJson(ProgressRecord{0, true, GridGame(together)}));
        UserProgress::Install(engine);
        engine.RegisterScene("Madrid", [this](Scene& scene) {
            controller = BuildQuietMadrid(scene, level, [](LevelProperties& l) {
                auto& kinds = l.StationsProperties.Stations;
                while (kinds.size() < kKinds)
                    kinds.push_back(kinds[kinds.size() % 3]);
                while (l.Lines.size() < kLines)
                    l.Lines.push_back(l.Lines[l.Lines.size() % 5]);
            });
            scene.FindComponent<CameraZoom>()->maxScale = 10;
        });
        engine.LoadScene("Madrid");
        engine.Step(kFrame);
    }
    ~TrainCity() {
        engine.Shutdown();
        UserProgress::Uninstall();
    }
    size_t Waiting() const {
        size_t n = 0;
        for (const Station* s : controller->Stations())
            n += s->Passengers().size();
        return n;
    }
    // Tops the waiting passengers up to what the city started with.
    void Restock(std::mt19937& rng) {
        const auto& stations = controller->Stations();
        for (size_t n = Waiting(); n < kWaiting; ++n)
            stations[rng() % stations.size()]->AddPassenger(static_cast<int32_t>(rng() % kKinds));
    }

    Engine engine;
    std::unique_ptr<LevelProperties> level;
    GameController* controller = nullptr;
};

void Report(benchmark::State& state, TrainCity& city) {
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
    state.counters["trains"] = static_cast<double>(city.controller->Locomotives().size());
    state.counters["waiting"] = static_cast<double>(city.Waiting());
}

void BM_LateGameFrameWithTrains(benchmark::State& state) {
    TrainCity city(false);
    std::mt19937 rng(3);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 600 == 0) {
            state.PauseTiming();
            city.Restock(rng);
            state.ResumeTiming();
        }
        city.engine.Step(kFrame);
    }
    Report(state, city);
}
BENCHMARK(BM_LateGameFrameWithTrains)->Unit(benchmark::kMicrosecond);

// All trains stand at their stations between two legs after the same frame.
bool AllDeparted(const std::vector<Locomotive*>& trains, const std::vector<const Station*>& before) {
    for (size_t i = 0; i < trains.size(); ++i)
        if (trains[i]->CurrentStation() == before[i]) return false;
    return true;
}

std::vector<const Station*> Stands(const std::vector<Locomotive*>& trains) {
    std::vector<const Station*> at;
    for (const Locomotive* t : trains)
        at.push_back(t->CurrentStation());
    return at;
}

void BM_FrameWhereAllTrainsDepart(benchmark::State& state) {
    TrainCity city(true);
    std::mt19937 rng(5);
    const std::vector<Locomotive*> trains = city.controller->Locomotives();
    // The frames from one departure of them all to the next.
    int period = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const auto before = Stands(trains);
        period = 0;
        do {
            city.engine.Step(kFrame);
            ++period;
        } while (!AllDeparted(trains, before) && period < 1000);
    }
    int missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        city.Restock(rng);
        for (int f = 0; f + 1 < period; ++f)
            city.engine.Step(kFrame);
        const auto before = Stands(trains);
        state.ResumeTiming();
        city.engine.Step(kFrame);
        state.PauseTiming();
        if (!AllDeparted(trains, before)) ++missed;
        state.ResumeTiming();
    }
    Report(state, city);
    state.counters["period"] = period;
    state.counters["missed"] = missed;
}
BENCHMARK(BM_FrameWhereAllTrainsDepart)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
} // namespace octo
