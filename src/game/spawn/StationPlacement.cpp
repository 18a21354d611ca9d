/*
 * Finds a grid point for a new station by drawing random points, snapping them and testing the
 * result against stations, water and, in the second search, drawn links. Station and water
 * distances are hard conditions; link clearance is a preference, given up only when no tested
 * point meets it. Random numbers are used only in the tries, so the grid scan that may follow does
 * not advance the generator.
 */
#include "game/spawn/StationPlacement.h"

#include <algorithm>
#include <cmath>

namespace octo {

RectMinMax RectFromCorners(const std::array<Vec3, 4>& corners) {
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

float SnapToGrid(float v) {
    // Doubling in float, rounding in double; std::rint would follow whatever
    // rounding mode is current, so halfway cases are settled explicitly.
    const float doubled = 2.0f * v;
    const double d = static_cast<double>(doubled);
    double n = std::floor(d);
    const double rest = d - n;
    // Halfway cases go to the even n: 1.25 doubles to 2.5, n = 2 stays and gives 1; 1.75 doubles
    // to 3.5, n = 3 becomes 4 and gives 2. The test against 0.0 also holds for negative odd n,
    // where fmod returns -1.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(n, 2.0) != 0.0)) n += 1.0;
    return static_cast<float>(n / 2.0);
}

bool CandidateFits(Vec3 candidate, const std::vector<Vec3>& stations, const Water& water) {
    for (const Vec3& s : stations)
        if (Distance(candidate, s) < StationPlacement::minDistance) return false;
    return water.empty() || DistanceToWater(water, candidate.XY()) >= StationPlacement::waterClearance;
}

std::optional<Vec3> FindStationPosition(Random& random, const RectMinMax& area,
                                        const std::vector<Vec3>& stations, const Water& water) {
    for (int i = 0; i < StationPlacement::maxCandidates; ++i) {
        // x is drawn before y; swapping them would change where a given seed places stations.
        const float x = random.Range(area.MinX, area.MaxX);
        const float y = random.Range(area.MinY, area.MaxY);
        // Snapping comes before the test, so the distances are checked for the very point
        // returned.
        const Vec3 candidate{SnapToGrid(x), SnapToGrid(y), 0.0f};
        if (CandidateFits(candidate, stations, water)) return candidate;
    }
    return std::nullopt;
}

float DistanceToLink(Vec2 point, const LinkPolyline& polyline) {
    // An empty polyline is far from everything; a single point is measured here, as the loop then
    // has no segment to visit.
    float best = polyline.empty() ? 1e30f : Distance(point, polyline.front().XY());
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const Vec2 a = polyline[i].XY(), b = polyline[i + 1].XY();
        const Vec2 ab = b - a;
        const float len2 = Dot(ab, ab);
        // t is the projection onto the segment, clamped so that points beyond an end measure to
        // that end. A segment of zero length would divide by zero and uses its start instead.
        const float t = len2 > 0 ? std::clamp(Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Distance(point, a + ab * t));
    }
    return best;
}

bool ClearOfLinks(Vec3 candidate, const std::vector<LinkPolyline>& links) {
    for (const LinkPolyline& link : links)
        if (DistanceToLink(candidate.XY(), link) < StationPlacement::linkClearance) return false;
    return true;
}

std::optional<Vec3> FindStationPosition(Random& random, const RectMinMax& area,
                                        const std::vector<Vec3>& stations,
                                        const std::vector<LinkPolyline>& links, const Water& water) {
    std::optional<Vec3> first;
    for (int i = 0; i < StationPlacement::maxCandidates; ++i) {
        const float x = random.Range(area.MinX, area.MaxX);
        const float y = random.Range(area.MinY, area.MaxY);
        const Vec3 candidate{SnapToGrid(x), SnapToGrid(y), 0.0f};
        if (!CandidateFits(candidate, stations, water)) continue;
        if (ClearOfLinks(candidate, links)) return candidate;
        // Remembered as the centre of the grid scan and as the last resort.
        if (!first) first = candidate;
        // With no link drawn, every fitting candidate is clear: the first one
        // is taken as it always was.
    }
    if (!first) return std::nullopt;
    std::optional<Vec3> nearest;
    float best = 0;
    const float step = StationPlacement::gridStep;
    // Rounding up starts the scan inside the area: MinX = -3.2 gives -6.4, then -6, then -3.
    for (float gx = std::ceil(area.MinX / step) * step; gx <= area.MaxX; gx += step)
        for (float gy = std::ceil(area.MinY / step) * step; gy <= area.MaxY; gy += step) {
            const Vec3 p{gx, gy, 0.0f};
            if (!CandidateFits(p, stations, water) || !ClearOfLinks(p, links)) continue;
            const float d = Distance(p, *first);
            // The strict comparison keeps the earlier point on a tie, which is the one with the
            // smaller x, then the smaller y.
            if (!nearest || d < best) {
                nearest = p;
                best = d;
            }
        }
    return nearest ? nearest : first;
}

} // namespace octo
