#pragma once
// The water of a city (rivers, bays, lakes): simple polygons in world units.
// Stations keep off it, and a link whose straight run between its two
// stations meets it needs a crossing. Pure geometry, shared by the spawner,
// the line builder, the bot and the network check.
#include <vector>

#include "platform/math/Math.h"

namespace octo {

// One area of water: its outline, at least three points, in order (either winding).
using WaterArea = std::vector<Vec2>;
using Water = std::vector<WaterArea>;

// Whether p lies inside some area (on an outline counts as inside).
bool InWater(const Water& water, Vec2 p);
// Distance from p to the nearest water; 0 inside.
float DistanceToWater(const Water& water, Vec2 p);
// Whether the segment from a to b meets any water: crosses an outline or
// starts or ends inside.
bool CrossesWater(const Water& water, Vec2 a, Vec2 b);

} // namespace octo
