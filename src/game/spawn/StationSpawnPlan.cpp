/*
 * Decides position, id and kind of a new station, in an order that fixes how the shared random
 * generator is consumed.
 */
#include "game/spawn/StationSpawnPlan.h"

namespace octo {

std::optional<StationSpawnPlan> PlanStationSpawn(Random& random, const RectMinMax& area,
                                                 const std::vector<Vec3>& stations,
                                                 const StationKindTable& kinds, const Water& water,
                                                 const std::vector<LinkPolyline>& links) {
    // With no links both searches would make the same draws and return the same point.
    std::optional<Vec3> position = links.empty() ? FindStationPosition(random, area, stations, water)
                                                 : FindStationPosition(random, area, stations, links, water);
    if (!position) return std::nullopt;
    StationSpawnPlan plan;
    plan.Position = *position;
    // Taken before the new station joins the list, so it equals its future index.
    plan.Id = static_cast<int>(stations.size());
    plan.Kind = kinds.Draw(random);
    return plan;
}

} // namespace octo
