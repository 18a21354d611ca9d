#pragma once
// Everything the random station spawn decides before any object is made:
// where, which id and which kind. The spawner clones the kind's template
// from the result; on none it makes nothing.
#include <optional>
#include <vector>

#include "game/spawn/StationKindTable.h"
#include "game/spawn/StationPlacement.h"

namespace octo {

struct StationSpawnPlan {
    Vec3 Position;
    int Id = 0;   // the number of existing stations: ids are list indexes and never reused
    int Kind = 0; // drawn from the kind table
};

// Finds a position first; the kind is drawn only once a position fits, so a
// failed spawn consumes no kind draw.
// `links`: the drawn links, which the new station keeps clear of while it can.
std::optional<StationSpawnPlan> PlanStationSpawn(Random& random, const RectMinMax& area,
                                                 const std::vector<Vec3>& stations,
                                                 const StationKindTable& kinds, const Water& water = {},
                                                 const std::vector<LinkPolyline>& links = {});

} // namespace octo
