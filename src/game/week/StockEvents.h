#pragma once
// The player's stock of week-end rewards, announced whenever a count changes
// so that each counter and its drag follows it.
#include <cstdint>

#include "platform/core/Event.h"

namespace octo {

struct StockEvents {
    // Spare trains: those allowed less those running.
    Event<int32_t> LocomotivesCountChanged;
    Event<int32_t> StationsUpgradeCountChanged;
    // Cities with water only.
    Event<int32_t> CrossingsCountChanged;
    Event<int32_t> CarriagesCountChanged;
};

} // namespace octo
