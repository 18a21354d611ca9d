#pragma once
// Whether an end marker would lie on a drawn run of its own line: a marker
// stands at its station's centre and points out through a port, and another
// leg of the line passing beside the station must not run under it.
#include <vector>

#include "platform/math/Math.h"
#include "stations/Route.h"

namespace octo {

// True when the marker at `centre` pointing out through `port` comes within a
// line's width of any run of `polylines` (world units, z ignored). The part
// of the marker inside the station's shape is not counted, so the links that
// leave the station itself only count where they pass close beside it.
bool MarkerMeetsRuns(Vec2 centre, Route port, const std::vector<std::vector<Vec3>>& polylines);

} // namespace octo
