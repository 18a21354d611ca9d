#pragma once
// A city of stations on a grid, resumed through the game controller from a
// saved game: `lines` rows of `columns` stations, line i running along row i
// from left to right and then up to the last station of row i + 1, which the
// next line also serves (one network, legs of 2 units); trains spread along
// the lines, each at a station of its own heading on, and waiting passengers
// of 8 kinds (so that many cannot be served by the line they wait on and the
// route search runs). The store is paced like the game's (PacedStore.h).
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PacedStore.h"
#include "QuietMadrid.h"
#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/ProgressRecord.h"
#include "game/progress/UserProgress.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
#include "platform/render/Display.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo::bench {

struct GridShape {
    int columns = 10;
    int lines = 7;
    int trains = 25;
    int waiting = 500;
    // All trains at the start of their legs, so that they arrive together;
    // otherwise each somewhere along its leg.
    bool together = false;

    int Stations() const { return columns * (lines + 1); }
};

// The issue-sized cities of a scaling table: 10 lines, trains about 0.31 and
// waiting passengers about 6 per station.
inline GridShape ScaledGrid(int stations) {
    GridShape shape;
    shape.lines = 10;
    shape.columns = stations / (shape.lines + 1);
    shape.trains = static_cast<int>(0.31 * shape.Stations() + 0.5);
    shape.waiting = 6 * shape.Stations();
    return shape;
}

constexpr int kGridKinds = 8;
constexpr float kGridFrame = 1 / 60.0f;

inline GameState GridGame(const GridShape& shape) {
    const int rows = shape.lines + 1;
    auto id = [&](int column, int row) { return row * shape.columns + column; };
    auto link = [](int to, int line, int direction) { return ConnectionState{to, {}, line, direction}; };
    auto port = [](int to, int line, Route route, bool ending = false) {
        return RouteConnectionState{to, line, ToInt(route), 0, ending, false};
    };
    std::mt19937 rng(11);
    GameState game;
    game.cameraSize = 9;
    game.locomotivesMax = shape.trains;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < shape.columns; ++c) {
            StationState s;
            s.stationId = id(c, r);
            s.stationType = static_cast<int32_t>(rng() % kGridKinds);
            s.maxPassengers = Station::maxPassengers;
            s.stationPosition = {2.0f * c - 9, 2.0f * r - 7, 0};
            game.stations.push_back(s);
        }
    for (int i = 0; i < shape.waiting; ++i)
        game.stations[rng() % game.stations.size()].passengers.push_back(
            static_cast<int32_t>(rng() % kGridKinds));

    for (int i = 0; i < shape.lines; ++i) {
        LineState line;
        line.lineType = i;
        line.color = {0.1f * static_cast<float>(i % 10), 0.45f, 0.7f - 0.05f * static_cast<float>(i % 10), 1};
        for (int c = 0; c < shape.columns; ++c)
            line.stations.push_back(id(c, i));
        line.stations.push_back(id(shape.columns - 1, i + 1));
        for (size_t k = 0; k < line.stations.size(); ++k) {
            StationState& s = game.stations[static_cast<size_t>(line.stations[k])];
            s.lines.push_back(i);
            const bool up = k + 1 == line.stations.size();
            if (k > 0) {
                s.connections.push_back(link(line.stations[k - 1], i, 1));
                s.routeConnections.push_back(port(line.stations[k - 1], i, up ? Route::Botom : Route::Left));
            }
            if (k + 1 < line.stations.size()) {
                const bool turns = k + 2 == line.stations.size();
                s.connections.push_back(link(line.stations[k + 1], i, 0));
                s.routeConnections.push_back(
                    port(line.stations[k + 1], i, turns ? Route::Top : Route::Right));
            }
            if (k == 0) s.routeConnections.push_back(port(s.stationId, i, Route::Left, true));
            if (up) s.routeConnections.push_back(port(s.stationId, i, Route::Right, true));
        }
        game.lines.push_back(line);
    }
    for (int t = 0; t < shape.trains; ++t) {
        LineState& line = game.lines[static_cast<size_t>(t % shape.lines)];
        const size_t k = static_cast<size_t>(1 + 2 * (t / shape.lines));
        const StationState& from = game.stations[static_cast<size_t>(line.stations[k])];
        const StationState& to = game.stations[static_cast<size_t>(line.stations[k + 1])];
        LocomotiveState train;
        train.currentStationId = from.stationId;
        train.nextStationID = to.stationId;
        const float along = shape.together ? 0.0f : static_cast<float>(rng() % 100) / 100.0f;
        train.position = Lerp(from.stationPosition, to.stationPosition, along);
        train.anchoredPosition = train.position;
        train.path = {train.position, to.stationPosition};
        train.maxPassengers = 6;
        train.stations = line.stations;
        line.locomotives.push_back(train);
    }
    return game;
}

inline std::string GridText(const GridShape& shape) {
    return ToJson(ProgressRecord{0, true, GridGame(shape)});
}

// The stored text of ScaledGrid(stations), made once.
inline const std::string& ScaledGridText(int stations) {
    static std::map<int, std::string> texts;
    auto it = texts.find(stations);
    if (it == texts.end()) it = texts.emplace(stations, GridText(ScaledGrid(stations))).first;
    return it->second;
}

class GridCity {
public:
    // `text`: the stored progress to resume (GridText of the shape).
    GridCity(const GridShape& shape, const std::string& text) : _shape(shape) {
        auto owned = std::make_unique<PacedStore>();
        store = owned.get();
        engine =
            std::make_unique<Engine>(EngineServices{CreateHeadlessDisplay(), std::move(owned), nullptr, 7});
        engine->Store().SetString(UserProgress::SaveName, text);
        progress = UserProgress::Load(*engine);
        const int lines = shape.lines;
        engine->RegisterScene("Madrid", [this, lines](Scene& scene) {
            controller = BuildQuietMadrid(scene, *progress, level, [lines](LevelProperties& l) {
                auto& kinds = l.StationsProperties.Stations;
                while (kinds.size() < kGridKinds)
                    kinds.push_back(kinds[kinds.size() % 3]);
                while (l.Lines.size() < static_cast<size_t>(lines))
                    l.Lines.push_back(l.Lines[l.Lines.size() % 5]);
            });
            scene.FindComponent<CameraZoom>()->maxScale = 10;
            upgrades = scene.FindComponent<UpgradeHandler>();
        });
        engine->LoadScene("Madrid");
        engine->Step(kGridFrame);
    }
    GridCity(const GridCity&) = delete;
    GridCity& operator=(const GridCity&) = delete;
    ~GridCity() {
        engine->Shutdown();
        progress.reset();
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
        for (size_t n = Waiting(); n < static_cast<size_t>(_shape.waiting); ++n)
            stations[rng() % stations.size()]->AddPassenger(static_cast<int32_t>(rng() % kGridKinds));
    }

    // Every seventh day play pauses for the week-end choice: a benchmark of
    // the running game takes the station upgrade, which stays in stock and
    // leaves the network as it is, so that play goes on. Whether one waited.
    bool TakeWeekEnd() {
        if (!upgrades->IsChoosing()) return false;
        upgrades->Choose(UpgradeType::Station);
        return true;
    }

    PacedStore* store = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UserProgress> progress; // let go after the last scene, before the engine
    std::unique_ptr<LevelProperties> level;
    GameController* controller = nullptr;
    UpgradeHandler* upgrades = nullptr;

private:
    GridShape _shape;
};

} // namespace octo::bench
