/*
 * Answers point and segment questions about water by testing each area in turn. The public
 * functions skip outlines of fewer than three points, then combine an inside test with a walk over
 * the edges, where j trails i so that the last point joins the first. Nothing is stored between
 * calls.
 */
#include "game/level/Water.h"

#include <algorithm>
#include <cfloat>

namespace octo {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.SqrLength();
    // Clamping keeps the nearest point on the segment. A zero-length segment, as two equal outline
    // points give, is measured as the point a instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

// Proper or touching intersection of the segments p1-p2 and q1-q2.
bool SegmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    const float d1 = Cross(q2 - q1, p1 - q1), d2 = Cross(q2 - q1, p2 - q1);
    const float d3 = Cross(p2 - p1, q1 - p1), d4 = Cross(p2 - p1, q2 - p1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Collinear or touching ends: close enough to an outline counts.
    constexpr float kTouch = 1e-4f;
    return SegmentDistance(p1, q1, q2) < kTouch || SegmentDistance(p2, q1, q2) < kTouch ||
           SegmentDistance(q1, p1, p2) < kTouch || SegmentDistance(q2, p1, p2) < kTouch;
}

bool InArea(const WaterArea& area, Vec2 p) {
    bool inside = false;
    const size_t n = area.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = area[i], b = area[j];
        if (SegmentDistance(p, a, b) < 1e-4f) return true;
        // Counts edges to the right of p; an odd count means inside. For the square (0,0) to (4,4)
        // and p (1,2), only the edge at x = 4 flips the flag. The first test also rules out level
        // edges, whose b.y - a.y would be zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

bool InWater(const Water& water, Vec2 p) {
    return std::any_of(water.begin(), water.end(),
                       [&](const WaterArea& area) { return area.size() >= 3 && InArea(area, p); });
}

float DistanceToWater(const Water& water, Vec2 p) {
    // Stays the result when there is no water, so any ordinary minimum distance is met.
    float best = FLT_MAX;
    for (const WaterArea& area : water) {
        if (area.size() < 3) continue;
        if (InArea(area, p)) return 0;
        for (size_t i = 0, j = area.size() - 1; i < area.size(); j = i++)
            best = std::min(best, SegmentDistance(p, area[j], area[i]));
    }
    return best;
}

bool CrossesWater(const Water& water, Vec2 a, Vec2 b) {
    for (const WaterArea& area : water) {
        if (area.size() < 3) continue;
        // A segment wholly inside an area meets no edge, so the ends are tested first.
        if (InArea(area, a) || InArea(area, b)) return true;
        for (size_t i = 0, j = area.size() - 1; i < area.size(); j = i++)
            if (SegmentsMeet(a, b, area[j], area[i])) return true;
    }
    return false;
}

} // namespace octo
