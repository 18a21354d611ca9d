#include "lines/draw/MarkerClearance.h"

#include <algorithm>
#include <cmath>

namespace octo {
namespace {

// The marker art: a stem out of the centre ending in a cross bar (see the
// "marker" sprite), and how near a run may come to it.
constexpr float kStemFrom = 0.35f; // where the stem leaves the station's shape
constexpr float kStemTo = 0.75f;
constexpr float kBarAt = 0.675f;
constexpr float kBarHalf = 0.25f;
constexpr float kClearance = 0.17f; // half a run plus half the marker, and a little air

float PointToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, a + ab * t);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentToSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
    return std::min(
        {PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

} // namespace

bool MarkerMeetsRuns(Vec2 centre, Route port, const std::vector<std::vector<Vec3>>& polylines) {
    const float angle = static_cast<float>(ToInt(port)) * 45.0f * kDeg2Rad;
    const Vec2 out{std::sin(angle), std::cos(angle)};
    const Vec2 across{out.y, -out.x};
    const Vec2 stem[2] = {centre + out * kStemFrom, centre + out * kStemTo};
    const Vec2 bar[2] = {centre + out * kBarAt - across * kBarHalf,
                         centre + out * kBarAt + across * kBarHalf};
    for (const auto& polyline : polylines)
        for (size_t i = 0; i + 1 < polyline.size(); ++i) {
            const Vec2 a{polyline[i].x, polyline[i].y}, b{polyline[i + 1].x, polyline[i + 1].y};
            if (SegmentToSegment(stem[0], stem[1], a, b) < kClearance ||
                SegmentToSegment(bar[0], bar[1], a, b) < kClearance)
                return true;
        }
    return false;
}

} // namespace octo
