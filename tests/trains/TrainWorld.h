#pragma once
// A headless scene with Madrid's passenger pools, stations of chosen kinds
// cloned from the game's template, lines joined by hand (links and ports at
// both ends, as the builder records them) and trains cloned from the game's
// train template. Frames are 1/8 s.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/level/Cities.h"
#include "game/pools/PassengersFactory.h"
#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/RunUntil.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/LocomotiveTemplate.h"
#include "scenes/StationTemplate.h"
#include "stations/MadridLevel.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo::testing {

class TrainWorld {
public:
    static constexpr float kFrame = 0.125f;

    TrainWorld()
        : _level(MadridWithStationTemplates()),
          _engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        _engine.RegisterScene("t", [](Scene&) {});
        _engine.LoadScene("t");
        Scene& scene = *_engine.ActiveScene();
        _stationsParent = &scene.CreateObject("Stations");
        _trainsParent = &scene.CreateObject("Trains");
        PassengersFactory::Of(scene).Init(_level->Properties, scene.CreateObject("Passengers"));
    }

    Station& AddStation(int32_t kind, float x = 0, float y = 0) {
        Object& obj =
            Instantiate(_level->Properties.StationsProperties.Stations[kind].StationPrefab, *_stationsParent);
        Station& s = *obj.GetComponent<Station>();
        s.Init(static_cast<int32_t>(_stations.size()), kind, {x, y, 0}, 1000.0f, false);
        _stations.push_back(&s);
        return s;
    }

    const RouteWalks& Routes() const { return _routes; }

    // A line through `stations` in order; the first repeated last makes a loop.
    Line& AddLine(const std::vector<Station*>& stations) {
        auto line = std::make_unique<Line>(static_cast<int32_t>(_lines.size()),
                                           Rgba{0.2f * static_cast<float>(_lines.size()), 0.5f, 0.5f, 1.0f});
        Line& l = *line;
        _lines.push_back(std::move(line));
        l.ShareRoutes(_routes); // as the game's lines share one walk
        l.SetStations(stations);
        for (size_t i = 0; i + 1 < stations.size(); ++i)
            Link(l, *stations[i], *stations[i + 1]);
        return l;
    }

    // One link of the line, recorded at both ends.
    static void Link(Line& line, Station& a, Station& b) {
        a.Handler().Connect(line, b, {}, Direction::Forward);
        b.Handler().Connect(line, a, {}, Direction::Back);
        a.Handler().CreateRoute(line, b, Route::Right, 0, false, false);
        b.Handler().CreateRoute(line, a, Route::Left, 0, false, false);
        a.AddLine(line);
        b.AddLine(line);
    }

    // The ports the link of a and b leaves them by (Right and Left unless set).
    static void SetPorts(const Line& line, Station& a, Station& b, Route atA, Route atB) {
        a.Handler().FindRoute(line, b)->Route = atA;
        b.Handler().FindRoute(line, a)->Route = atB;
    }

    Locomotive& AddTrain(Line& line, Station& at) {
        Object& obj = Instantiate(MakeLocomotivePrefab(), *_trainsParent);
        Locomotive& train = *obj.GetComponent<Locomotive>();
        train.DestinationReached.SubscribeForever([this] { ++scored; });
        line.AddLocomotive(train);
        train.SetStation(at, line, nullptr, _stations);
        return train;
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            _engine.Step(kFrame);
    }
    // Steps until the train arrives at `station` (and has departed again in
    // that same frame), at most `seconds`.
    bool RunUntilAt(const Locomotive& train, const StationModel& station, float seconds = 30) {
        const StationModel* before = train.CurrentStation();
        return RunUntil(_engine, kFrame, seconds, [&] {
            const bool arrived = train.CurrentStation() != before && train.CurrentStation() == &station;
            before = train.CurrentStation();
            return arrived;
        });
    }

    static std::vector<int32_t> Aboard(const Locomotive& train) {
        std::vector<int32_t> kinds;
        for (const Passenger* p : train.Handler().Passengers)
            kinds.push_back(p->TargetStationType);
        return kinds;
    }
    static std::vector<int32_t> Waiting(const Station& station) {
        std::vector<int32_t> kinds;
        for (const Passenger* p : station.Passengers())
            kinds.push_back(p->TargetStationType);
        return kinds;
    }

    Engine& GetEngine() { return _engine; }
    const std::vector<Station*>& Stations() const { return _stations; }
    int scored = 0; // DestinationReached of every train made here

private:
    std::unique_ptr<LevelData> _level; // outlives the scene, whose pools read it
    Engine _engine;
    Object* _stationsParent = nullptr;
    Object* _trainsParent = nullptr;
    std::vector<Station*> _stations;
    RouteWalks _routes; // outlives the lines that read it
    std::vector<std::unique_ptr<Line>> _lines;
};

} // namespace octo::testing
