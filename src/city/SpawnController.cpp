/*
 * Clones the scene's templates into lines, trains and stations and sets each one up far enough for
 * the caller to register it. Start has to run first, because it prepares the passenger factory and
 * fills the weight table that random stations are drawn from. Random and restored stations both
 * end in MakeStation and differ in who chose the kind, id and position and in whether they
 * animate.
 */
#include "city/SpawnController.h"
#include "game/level/LevelProperties.h"
#include "game/pools/PassengersFactory.h"
#include "game/progress/UserProgress.h"
#include "game/spawn/StationSpawnPlan.h"
#include "lines/Line.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {

void SpawnController::Start() {
    if (!OCTO_ASSERT(_levelProperties && _stationsParent && _passengersParent,
                     "the spawner was never given its level and parents"))
        return;
    PassengersFactory::Of(GetScene()).Init(*_levelProperties, *_passengersParent);
    _kinds = StationKindTable::From(_levelProperties->StationsProperties);
}

std::unique_ptr<Line> SpawnController::CreateLine(Rgba color, int type) {
    auto line = std::make_unique<Line>(type, color);
    line->ShareRoutes(_routes);
    if (_lineRendererPrefab && _lineRendererParent) {
        // The line and its drawing are pointed at each other. Without a template, a parent or a
        // LineRenderer on the clone, the line is still returned, just undrawn.
        Object& drawing = Instantiate(_lineRendererPrefab, *_lineRendererParent);
        if (auto* renderer = drawing.GetComponent<LineRenderer>()) {
            renderer->SetLine(line.get());
            line->SetRenderer(renderer);
        }
    }
    return line;
}

Locomotive* SpawnController::SpawnLocomotive() {
    if (!OCTO_ASSERT(_locomotivePrefab && _locomotivesParent, "the spawner has no train template or parent"))
        return nullptr;
    Object& obj = Instantiate(_locomotivePrefab, *_locomotivesParent);
    Locomotive* train = obj.GetComponent<Locomotive>();
    if (!train) train = &obj.AddComponent<Locomotive>();
    // The progress pointer is copied at spawn, so setting _progress later does not reach trains
    // already made; with a null one, arrivals score nothing.
    train->DestinationReached.SubscribeForever([progress = _progress] {
        if (progress) progress->AddPoint();
    });
    return train;
}

Station* SpawnController::SpawnStation(const std::vector<Station*>& stations, int avoidKind,
                                       const std::vector<LinkPolyline>& links) {
    if (!OCTO_ASSERT(_stationsSpawnArea && _levelProperties,
                     "the spawner has no area or level to place stations by"))
        return nullptr;
    RectMinMax area = RectFromCorners(_stationsSpawnArea());
    std::vector<Vec3> positions;
    positions.reserve(stations.size());
    for (const Station* s : stations)
        positions.push_back(s->Position());
    StationKindTable others;
    const StationKindTable* kinds = &_kinds;
    // The weight is zeroed in a copy so that _kinds keeps its values for later spawns. With
    // weights 3, 1, 0 and avoidKind 0 the draw uses 0, 1, 0; with 3, 0, 0 nothing would be left to
    // draw, so the full table stays in use.
    if (avoidKind >= 0 && avoidKind < static_cast<int>(_kinds.Probabilities.size())) {
        others = _kinds;
        others.Probabilities[static_cast<size_t>(avoidKind)] = 0;
        float rest = 0;
        for (float p : others.Probabilities)
            rest += p;
        if (rest > 0) kinds = &others;
    }
    auto plan =
        PlanStationSpawn(GetEngine().GetRandom(), area, positions, *kinds, _levelProperties->Water, links);
    if (!plan) return nullptr;
    return MakeStation(plan->Kind, plan->Id, plan->Position, true);
}

Station* SpawnController::SpawnStation(Vec3 position, int stationType, int stationId) {
    return MakeStation(stationType, stationId, position, false);
}

Station* SpawnController::MakeStation(int kind, int id, Vec3 position, bool animate) {
    const auto& kinds = _levelProperties->StationsProperties.Stations;
    if (!OCTO_ASSERT(_stationsParent, "the spawner has no parent for stations")) return nullptr;
    // An index outside the level's list gives null before anything is cloned.
    if (kind < 0 || kind >= static_cast<int>(kinds.size())) return nullptr;
    Object& obj = Instantiate(kinds[kind].StationPrefab, *_stationsParent);
    Station* station = obj.GetComponent<Station>();
    // A template without a Station component gets one here, so Init has a station to work on.
    if (!station) station = &obj.AddComponent<Station>();
    station->Init(id, kind, position, static_cast<float>(_levelProperties->FullStationDuration), animate);
    return station;
}

} // namespace octo
