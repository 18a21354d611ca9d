#pragma once
// The rewards a week-end choice can grant. The values are stored in level
// files by name and must keep their numbers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace octo {

enum class UpgradeType : int32_t {
    Locomotive = 0, // one more train may run
    Line = 1,       // the next line colour becomes a new, empty line
    Carrige = 2,    // one more carriage to hang on a train
    Station = 3,    // one more station upgrade to hand out
    Crossing = 4,   // two more crossings over water
};

// "Locomotive", "Line", "Carrige", "Station" or "Crossing".
std::string_view UpgradeTypeName(UpgradeType type);
// The type of that name (exact spelling), or none.
std::optional<UpgradeType> ParseUpgradeType(std::string_view name);

} // namespace octo
