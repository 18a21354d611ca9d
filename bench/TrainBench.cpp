// What trains cost a frame late in a game: a city of 80 stations on a grid,
// 7 lines, 25 trains and 500 waiting passengers wanting 8 kinds (so that
// many cannot be served by the line they wait on and the route search runs),
// resumed through the game controller from a saved game (GridCity.h).
//   BM_LateGameFrameWithTrains: the mean frame, trains at all points of their
//   legs, play going on through the week ends (GridCity::TakeWeekEnd).
//   BM_FrameWhereAllTrainsDepart: only frames in which all 25 leave their
//   stations at once (every leg is 2 units long and they set off together).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GridCity.h"
#include "city/SpawnController.h"
#include "stations/RouteDistances.h"

namespace octo::bench {
namespace {

void Report(benchmark::State& state, GridCity& city) {
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
    state.counters["trains"] = static_cast<double>(city.controller->Locomotives().size());
    state.counters["waiting"] = static_cast<double>(city.Waiting());
}

void BM_LateGameFrameWithTrains(benchmark::State& state) {
    const GridShape shape;
    GridCity city(shape, GridText(shape));
    std::mt19937 rng(3);
    int frames = 0, weekEnds = 0;
    for (auto _ : state) {
        if (++frames % 600 == 0) {
            state.PauseTiming();
            city.Restock(rng);
            state.ResumeTiming();
        }
        city.engine->Step(kGridFrame);
        if (city.upgrades->IsChoosing()) {
            state.PauseTiming();
            weekEnds += city.TakeWeekEnd();
            state.ResumeTiming();
        }
    }
    Report(state, city);
    state.counters["commits"] = static_cast<double>(city.store->Commits());
    state.counters["week_ends"] = weekEnds;
}
BENCHMARK(BM_LateGameFrameWithTrains)->Unit(benchmark::kMicrosecond);

std::vector<const StationModel*> Stands(const std::vector<Locomotive*>& trains) {
    std::vector<const StationModel*> at;
    for (const Locomotive* t : trains)
        at.push_back(t->CurrentStation());
    return at;
}

// Every train left the station it stood at before the frame.
bool AllLeft(const std::vector<Locomotive*>& trains, const std::vector<const StationModel*>& before) {
    for (size_t i = 0; i < trains.size(); ++i)
        if (trains[i]->CurrentStation() == before[i]) return false;
    return true;
}

// The first frame of a freshly resumed city in which all trains leave
// together; -1 when there is none in its first thousand frames.
int FirstJointDeparture(GridCity& city) {
    const std::vector<Locomotive*> trains = city.controller->Locomotives();
    for (int frame = 1; frame <= 1000; ++frame) {
        const auto before = Stands(trains);
        city.engine->Step(kGridFrame);
        if (AllLeft(trains, before)) return frame;
    }
    return -1;
}

// Each iteration resumes the city afresh (not timed), plays it up to the
// frame before the trains' joint departure, and times that one frame: the
// figure is made of departure frames only. "hits" counts them, "missed" the
// resumed cities whose trains did not all leave in that frame (then the
// iteration tries again with a new one), "commits" the timed frames in which
// the store's writer took the save as well, "walks" the route search's walks
// over the network per timed frame (one per kind asked, once per network).
void BM_FrameWhereAllTrainsDepart(benchmark::State& state) {
    GridShape shape;
    shape.together = true;
    const std::string text = GridText(shape);
    int departure = 0;
    {
        GridCity probe(shape, text);
        departure = FirstJointDeparture(probe);
    }
    if (departure < 0) {
        state.SkipWithError("the trains never leave together");
        return;
    }
    std::mt19937 rng(5);
    long hits = 0, missed = 0, commits = 0, trains = 0, walks = 0;
    for (auto _ : state) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            GridCity city(shape, text);
            city.Restock(rng);
            for (int f = 1; f < departure; ++f)
                city.engine->Step(kGridFrame);
            const std::vector<Locomotive*> all = city.controller->Locomotives();
            const auto before = Stands(all);
            const long commitsBefore = city.store->Commits();
            const RouteWalks& routes = city.controller->GetScene().FindComponent<SpawnController>()->Routes();
            const uint64_t walksBefore = routes.Walks();
            const auto t0 = std::chrono::steady_clock::now();
            city.engine->Step(kGridFrame);
            const auto t1 = std::chrono::steady_clock::now();
            if (!AllLeft(all, before)) {
                ++missed;
                continue;
            }
            ++hits;
            trains = static_cast<long>(all.size());
            commits += city.store->Commits() - commitsBefore;
            walks += static_cast<long>(routes.Walks() - walksBefore);
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            break;
        }
    }
    state.counters["departure_frame"] = departure;
    state.counters["trains"] = static_cast<double>(trains);
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["missed"] = static_cast<double>(missed);
    state.counters["commits"] = static_cast<double>(commits);
    state.counters["walks"] = hits > 0 ? static_cast<double>(walks) / static_cast<double>(hits) : 0;
}
BENCHMARK(BM_FrameWhereAllTrainsDepart)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

} // namespace
} // namespace octo::bench
