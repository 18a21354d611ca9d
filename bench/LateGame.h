#pragma once
// A late game of Madrid, played for real: 80 stations, all five lines drawn
// through them by finger drags (about a hundred stops, a few sharing
// stations), 25 trains (each line's first one, then twenty dragged from the
// spare-train counter onto links along the lines), a few hundred waiting
// passengers, every eighth station full and counting down. The drags are a
// gesture script played through the game's own driver into the input, as the
// application wires it. Headless unless given a window; the city's spawns
// are slowed down so that no station or passenger comes by itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QuietMadrid.h"
#include "app/AppOptions.h"
#include "app/GestureDriver.h"
#include "app/Scenes.h"
#include "app/ScriptTargets.h"
#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/ProgressRecord.h"
#include "game/progress/UserProgress.h"
#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/json/Json.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "scenes/CityScene.h"
#include "stations/Station.h"

namespace octo::bench {

class LateGame {
public:
    static constexpr size_t kStations = 80;
    static constexpr int kLines = 5;
    static constexpr size_t kTrains = 25;
    static constexpr int kPassengersPerStation = 4;
    static constexpr size_t kFullEvery = 8; // every eighth station waits full
    static constexpr float kFrame = 1 / 60.0f;

    // `storedProgress`: the progress text to resume instead of playing a game.
    // `store`: where the progress is kept (a memory store when null).
    // `display`: where it is drawn (headless when null).
    // `cityPace`: a resumed game plays at the city's own pace (stations and
    // passengers spawn, full stations count down), as the shipped game does.
    explicit LateGame(const std::string* storedProgress = nullptr,
                      std::unique_ptr<KeyValueStore> store = nullptr,
                      std::unique_ptr<Display> display = nullptr, bool cityPace = false)
        : engine({display ? std::move(display) : CreateHeadlessDisplay(),
                  store ? std::move(store) : CreateMemoryStore(), nullptr, 7}) {
        if (storedProgress) engine.Store().SetString(UserProgress::SaveName, *storedProgress);
        progress = UserProgress::Load(engine);
        RegisterScenes(engine, *progress, AppOptions{});
        const bool quiet = !(cityPace && storedProgress);
        engine.RegisterScene("Madrid", [this, quiet](Scene& scene) {
            if (quiet) {
                controller = BuildQuietMadrid(scene, *progress, level, [](LevelProperties& l) {
                    l.StartLines = kLines;
                    l.StartLocomotives = static_cast<int32_t>(kTrains);
                });
            } else {
                BuildCityScene(scene, "Madrid", *progress);
                controller = scene.FindComponent<GameController>();
            }
            zoom = scene.FindComponent<CameraZoom>();
        });
        engine.LoadScene("Madrid");
        engine.Step(kFrame);
        _targets = MakeScriptTargets(engine);
        if (storedProgress) return;
        // A wide area while the city fills, so that it holds them all, then the
        // widest view a saved game may have; no zoom-out starts from there.
        zoom->SetViewSize(16);
        for (int tries = 0; tries < 4000 && controller->Stations().size() < kStations; ++tries)
            controller->SpawnStation();
        zoom->SetViewSize(zoom->maxScale + 1);
        engine.Step(kFrame);
        Play(LinesAndTrains());
        const int kinds = static_cast<int>(level->StationsProperties.Stations.size());
        const std::vector<Station*>& stations = controller->Stations();
        for (size_t i = 0; i < stations.size(); ++i) {
            Station* s = stations[i];
            const size_t wanted = i % kFullEvery == 0 ? static_cast<size_t>(s->MaxPassengers())
                                                      : static_cast<size_t>(kPassengersPerStation);
            for (int p = 1; s->Passengers().size() < wanted; ++p)
                controller->SpawnPassenger(s, (s->StationType() + p % (kinds - 1) + 1) % kinds);
        }
        // Waiting passengers alone ask for no save: the stored game takes them now.
        controller->UpdateProgress();
        engine.Step(kFrame);
    }
    LateGame(const LateGame&) = delete;
    LateGame& operator=(const LateGame&) = delete;
    ~LateGame() {
        engine.Shutdown();
        progress.reset();
    }

    size_t Stops() const {
        size_t n = 0;
        for (const Line* line : controller->Lines())
            n += line->Stations().size();
        return n;
    }
    size_t WaitingPassengers() const {
        size_t n = 0;
        for (const Station* s : controller->Stations())
            n += s->Passengers().size();
        return n;
    }
    size_t Trains() const { return controller->Locomotives().size(); }
    Vec2 ScreenOf(const Station& station) const { return _targets.worldToScreen(station.Position().XY()); }

    Engine engine;
    std::unique_ptr<UserProgress> progress; // let go after the last scene, before the engine
    std::unique_ptr<LevelProperties> level;
    GameController* controller = nullptr;
    CameraZoom* zoom = nullptr;
    double playedSeconds = 0; // game time the drags took

private:
    // The stations in rows from the top, each row the other way round, cut
    // into five runs; each line is drawn through its run and on into the
    // first few stations of the next, so that some stations carry two lines.
    // Each new line takes its first train; the other trains are dragged from
    // the spare-train counter onto links spread along the lines in turn.
    GestureScript LinesAndTrains() {
        std::vector<Station*> order = controller->Stations();
        constexpr float kRow = 3.0f;
        auto row = [&](const Station* s) { return static_cast<int>(std::floor(-s->Position().y / kRow)); };
        std::sort(order.begin(), order.end(), [&](const Station* a, const Station* b) {
            const int ra = row(a), rb = row(b);
            if (ra != rb) return ra < rb;
            return ra % 2 == 0 ? a->Position().x < b->Position().x : a->Position().x > b->Position().x;
        });
        GestureScript script;
        script.source = "late game";
        double at = 0.1;
        auto add = [&](std::vector<ScriptPoint> path, double duration) {
            Gesture g;
            g.at = at;
            g.path = std::move(path);
            g.duration = duration;
            g.hold = 0.1;
            at = g.End() + 3 * kFrame;
            script.gestures.push_back(std::move(g));
        };
        const size_t run = order.size() / kLines;
        std::vector<size_t> links;
        for (int l = 0; l < kLines; ++l) {
            const size_t first = l * run;
            const size_t last = std::min(order.size(), first + run + 4);
            std::vector<ScriptPoint> path;
            float pixels = 0;
            for (size_t i = first; i < last; ++i) {
                path.push_back(StationPoint{order[i]->StationId()});
                if (i > first) pixels += Distance(ScreenOf(*order[i - 1]), ScreenOf(*order[i]));
            }
            add(std::move(path), pixels / kDragPixelsPerFrame * kFrame);
            links.push_back(last - first - 1);
        }
        const size_t spare = kTrains - kLines;
        for (size_t t = 0; t < spare; ++t) {
            const int line = static_cast<int>(t % kLines);
            const size_t nth = t / kLines, perLine = spare / kLines;
            const int link =
                static_cast<int>((2 * nth + 1) * links[static_cast<size_t>(line)] / (2 * perLine));
            add({UiPoint{"locomotive-counter"}, LinkPoint{line, link}}, 0.4);
        }
        return script;
    }

    // Plays `script` frame by frame, as the application's loop does.
    void Play(GestureScript script) {
        GestureDriver driver(std::move(script), MakePointResolver(_targets));
        std::vector<PointerSample> samples;
        while (!driver.Finished() && !driver.Failed()) {
            playedSeconds += kFrame;
            samples.clear();
            driver.Advance(playedSeconds, samples);
            for (const PointerSample& sample : samples)
                engine.Input().Feed(sample);
            engine.Step(kFrame);
        }
        if (driver.Failed()) {
            std::fprintf(stderr, "late game: %s\n", driver.Error().c_str());
            std::exit(1);
        }
    }

    static constexpr float kDragPixelsPerFrame = 8;
    ScriptTargets _targets;
};

// The stored text of the late game, played once. A game that did not come out
// as the benchmarks are named for ends the run.
inline const std::string& LateText() {
    static const std::string text = [] {
        LateGame game;
        std::fprintf(stderr,
                     "late game: %zu stations, %zu lines, %zu stops, %zu trains, %zu waiting passengers, "
                     "%.1f s of drags\n",
                     game.controller->Stations().size(), game.controller->Lines().size(), game.Stops(),
                     game.Trains(), game.WaitingPassengers(), game.playedSeconds);
        if (game.Trains() != LateGame::kTrains || game.controller->Stations().size() != LateGame::kStations) {
            std::fprintf(stderr, "late game: expected %zu stations and %zu trains\n", LateGame::kStations,
                         LateGame::kTrains);
            std::exit(1);
        }
        return game.engine.Store().GetString(UserProgress::SaveName).value_or("");
    }();
    return text;
}

// The late game stored in the week's last night: its week-end dialog opens
// after one phase of the clock's play once resumed.
inline const std::string& LateTextBeforeWeekEnd() {
    static const std::string text = [] {
        ProgressRecord record;
        FromJson(LateText(), record);
        record._savedGame->clock = ClockState{false, 6};
        return ToJson(record);
    }();
    return text;
}

// Keeps `text` as the saved game in a store in `directory`, as the game
// leaves it; false and the reason when the store cannot be opened.
inline bool StoreLateGame(const std::string& directory, const std::string& text, std::string& error) {
    auto store = OpenSqliteStore(directory, error);
    if (!store) return false;
    store->SetString(UserProgress::SaveName, text);
    store->Flush();
    return true;
}

} // namespace octo::bench
