#pragma once
// Reading a city's settings from its level file. A file that breaks any rule
// the game relies on is refused as a whole, with one message per problem in
// the form "<file>: <field>: <problem>", so the city never opens half-set; a
// problem repeated in many entries is one message with a count.
//
// File layout (field names as in the records):
//   { "StartLines": 2, "StartStations": 3, "StartLocomotives": 3,
//     "PassengersInterval": 4.0, "StationsInterval": 18.0, "FullStationDuration": 40,
//     "Lines": ["#D55E00", ...],                      // "#RRGGBB" or "#RRGGBBAA"
//     "StationsProperties": { "Stations": [ { "Shape": "circle", "Probability": 5 }, ... ] },
//     "UpgradeProperties": { "Upgrades": [ { "Type": "Locomotive", "Icon": "...", "Text": "..." }, ... ] },
//     "Water": [ [[x, y], [x, y], [x, y], ...], ... ],  // optional: areas of water, world units
//     "StartCrossings": 2 }                             // optional: crossings over it at the start
// Upgrade types: Locomotive, Line and Station once each; Carrige and Crossing
// (only with Water) at most once each.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelProperties.h"
#include "game/level/UpgradeProperties.h"

namespace octo {

// What the game can play. A number outside these is refused with the bounds in
// the message: a huge StartStations would be looped over for ever, and an
// interval of microseconds would spawn thousands of passengers a frame.
namespace level_bounds {
inline constexpr int32_t kMaxStartStations = 20;
inline constexpr int32_t kMaxStartLocomotives = 20;
inline constexpr size_t kMaxLines = 10;
inline constexpr float kMinInterval = 0.1f;              // seconds, PassengersInterval and StationsInterval
inline constexpr float kMaxInterval = 3600.0f;           // seconds
inline constexpr int32_t kMaxFullStationDuration = 3600; // seconds; at least 1
inline constexpr float kMaxProbability = 1000.0f;
inline constexpr size_t kMaxWaterAreas = 16;
inline constexpr size_t kMaxWaterPoints = 64;        // points of one area
inline constexpr float kMaxWaterCoordinate = 200.0f; // world units from the centre, either axis
inline constexpr int32_t kMaxStartCrossings = 50;
inline constexpr size_t kMaxUpgrades = 16;
} // namespace level_bounds

struct LevelData {
    std::string Name; // the file name without folder and extension, e.g. "Madrid"
    LevelProperties Properties;
    UpgradeProperties Upgrades;
};

struct LevelLoadResult {
    std::optional<LevelData> Level;  // set only when the file broke no rule
    std::vector<std::string> Errors; // "<file>: <field>: <problem>", in file order
    bool Ok() const { return Level.has_value(); }
    // All errors, one per line.
    std::string ErrorText() const;
};

LevelLoadResult LoadLevel(const std::string& path);
// The same checks on text already in memory; `path` names it in messages.
LevelLoadResult LoadLevelFromText(const std::string& text, const std::string& path);

} // namespace octo
