#include "game/spawn/StationPlacement.h"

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
        const float x = random.Range(area.MinX, area.MaxX);
        const float y = random.Range(area.MinY, area.MaxY);
        const Vec3 candidate{SnapToGrid(x), SnapToGrid(y), 0.0f};
        if (CandidateFits(candidate, stations, water)) return candidate;
    }
    return std::nullopt;
}

} // namespace octo
