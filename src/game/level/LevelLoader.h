#pragma once
// Reading a city's settings from its level file. A file that breaks any rule
// the game relies on is refused as a whole, with one message per problem in
// the form "<file>: <field>: <problem>", so the city never opens half-set.
//
// File layout (field names as in the records):
//   { "StartLines": 2, "StartStations": 3, "StartLocomotives": 3,
//     "PassengersInterval": 4.0, "StationsInterval": 18.0, "FullStationDuration": 40,
//     "Lines": ["#D55E00", ...],                      // "#RRGGBB" or "#RRGGBBAA"
//     "StationsProperties": { "Stations": [ { "Shape": "circle", "Probability": 5 }, ... ] },
//     "UpgradeProperties": { "Upgrades": [ { "Type": "Locomotive", "Icon": "...", "Text": "..." }, ... ] } }
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelProperties.h"
#include "game/level/UpgradeProperties.h"

namespace octo {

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
