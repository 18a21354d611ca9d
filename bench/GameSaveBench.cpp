// Cost of saving a late game through the real game controller: the snapshot
// of a city of about 60 stations with waiting passengers turned into text, and
// a frame in which fifty changes ask for a save before the end-of-frame flush;
// and the cost of one frame of that city.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QuietMadrid.h"
#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "stations/Station.h"

namespace octo {
namespace {

// Madrid, headless, with the loops slowed down so nothing changes by itself,
// filled up by the controller's own random station spawn and passenger spawn.
class LateCity {
public:
    static constexpr size_t kStations = 60;
    static constexpr int kPassengersPerStation = 4;

    LateCity() : engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 7}) {
        progress = UserProgress::Load(engine);
        engine.RegisterScene("Madrid", [this](Scene& scene) {
            controller = BuildQuietMadrid(scene, *progress, level, [](LevelProperties&) {});
            // A wide view, as late in a game, so that the area holds them all.
            CameraZoom* zoom = scene.FindComponent<CameraZoom>();
            zoom->maxScale = 0; // and no zoom-out moving it while the city fills
            zoom->SetViewSize(16);
        });
        engine.LoadScene("Madrid");
        engine.Step(1 / 60.0f);
        for (int tries = 0; tries < 2000 && controller->Stations().size() < kStations; ++tries)
            controller->SpawnStation();
        const int kinds = static_cast<int>(level->StationsProperties.Stations.size());
        for (Station* s : controller->Stations())
            for (int p = 1; p <= kPassengersPerStation; ++p)
                controller->SpawnPassenger(s, (s->StationType() + p % (kinds - 1) + 1) % kinds);
        engine.Step(1 / 60.0f);
    }
    ~LateCity() {
        engine.Shutdown();
        progress.reset();
    }

    Engine engine;
    std::unique_ptr<UserProgress> progress; // let go after the last scene, before the engine
    std::unique_ptr<LevelProperties> level;
    GameController* controller = nullptr;
};

void BM_SnapshotToJson(benchmark::State& state) {
    LateCity city;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJson(city.controller->GetGameState());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SnapshotToJson)->Unit(benchmark::kMicrosecond);

void BM_FiftySavesThenEndOfFrameFlush(benchmark::State& state) {
    LateCity city;
    UserProgress& progress = *city.progress;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            city.controller->UpdateProgress();
        progress.FlushPending();
    }
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
}
BENCHMARK(BM_FiftySavesThenEndOfFrameFlush)->Unit(benchmark::kMicrosecond);

// One whole headless frame of that city (input, updates, tweens, the
// stations' countdowns and animations, destruction, the store), without
// drawing: the game's own share of a frame, for later work to be held to.
void BM_LateCityFrame(benchmark::State& state) {
    LateCity city;
    for (auto _ : state)
        city.engine.Step(1 / 60.0f);
    state.counters["stations"] = static_cast<double>(city.controller->Stations().size());
}
BENCHMARK(BM_LateCityFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace octo
