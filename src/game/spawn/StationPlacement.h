#pragma once
// Where a random new station goes: a free point of the half-unit grid inside
// the spawn rectangle, far enough from every existing station. Pure functions
// over the shared random generator, so a seeded run places stations the same way.
#include <array>
#include <optional>
#include <vector>

#include "game/level/Water.h"
#include "platform/math/Math.h"
#include "platform/math/Random.h"

namespace octo {

namespace StationPlacement {
constexpr float minDistance = 2.5f; // world units between a new station and any other; exactly 2.5 is allowed
constexpr int maxCandidates = 10;   // positions tried per spawn before giving up
constexpr float gridStep = 0.5f;
// World units a new station keeps from water: its countdown ring stays on dry land.
constexpr float waterClearance = 0.7f;
// World units a new station keeps from every drawn link (it serves no line
// yet): closer, it would look as if the line called at it.
constexpr float linkClearance = 0.6f;
} // namespace StationPlacement

// A drawn link's polyline (two or three points).
using LinkPolyline = std::vector<Vec3>;

// The spawn rectangle in world coordinates (the stations' container sits at
// the origin, unrotated and unscaled, so these are station positions too).
struct RectMinMax {
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// From the rectangle's four world corners ordered lower-left, upper-left,
// upper-right, lower-right: min from the first, max from the third.
RectMinMax RectFromCorners(const std::array<Vec3, 4>& corners);

// Nearest point of the 0.5 grid: N(2v)/2, with a value exactly halfway
// between two grid points going to the whole-numbered one (0.25 -> 0, 0.75 -> 1).
float SnapToGrid(float v);

// True when every station lies at least minDistance from `candidate` (3D
// distance) and the candidate lies at least waterClearance from any water.
bool CandidateFits(Vec3 candidate, const std::vector<Vec3>& stations, const Water& water = {});

// Up to maxCandidates tries, each drawing x in [MinX, MaxX] and then y in
// [MinY, MaxY]; the first snapped candidate (z = 0) that fits is returned.
// None when all tries are too close to some station or to water.
std::optional<Vec3> FindStationPosition(Random& random, const RectMinMax& area,
                                        const std::vector<Vec3>& stations, const Water& water = {});

// Distance in x and y from a point to a polyline.
float DistanceToLink(Vec2 point, const LinkPolyline& polyline);
// True when every link lies at least linkClearance from `candidate`.
bool ClearOfLinks(Vec3 candidate, const std::vector<LinkPolyline>& links);

// As above, and clear of the drawn links too while a point allows it: the
// tries go on past a candidate that lies under a link; when none of them is
// clear, the grid point of the area nearest to the first that fitted and
// clear of links is taken, and only when there is none that first one.
std::optional<Vec3> FindStationPosition(Random& random, const RectMinMax& area,
                                        const std::vector<Vec3>& stations,
                                        const std::vector<LinkPolyline>& links, const Water& water = {});

} // namespace octo
