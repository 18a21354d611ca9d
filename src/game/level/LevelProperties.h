#pragma once
// The settings of one city, read-only once loaded. The game controller, the
// spawner and the passenger pools all read the same record.
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/Water.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace octo {

// One station kind. Its index in StationProperties::Stations is the kind's
// number wherever a kind is stored (stations, wanted kinds, saves, pools).
struct StationProperty {
    // Sprite name of the kind's shape ("circle", "triangle", ...): both the
    // station and the passenger tokens that want this kind are drawn with it.
    std::string Shape;
    // Cloned for every station of this kind. Level files carry only the
    // shape; whoever sets up the scene builds the template from it.
    Prefab StationPrefab;
    // Cloned by this kind's passenger pool; built from Shape like the station.
    Prefab PassengerPrefab;
    // Relative weight when a new station's kind is drawn; weights need not add up to 1.
    float Probability = 1;
};

struct StationProperties {
    std::vector<StationProperty> Stations;
};

struct LevelProperties {
    int32_t StartLines = 0;          // lines 0..StartLines-1 exist in a new game
    int32_t StartStations = 0;       // random spawns tried when a new game starts
    int32_t StartLocomotives = 0;    // the train allowance of a new game
    float PassengersInterval = 1;    // seconds of game time between passenger spawns
    float StationsInterval = 1;      // seconds of game time between station spawns
    int32_t FullStationDuration = 1; // seconds a station may stay full before the game is lost
    // One colour per line type; its length is the most lines the city allows.
    std::vector<Rgba> Lines;
    StationProperties StationsProperties;
    // Rivers, bays and lakes; none in a city without the member. Stations
    // keep off it and a link over it spends a crossing.
    octo::Water Water;
    // Crossings a new game starts with.
    int32_t StartCrossings = 0;
};

} // namespace octo
