/*
 * Works out in the plane where a link between two stations could run and what it would meet.
 * CrossingsWith tries the three shapes of LinkShapes against polylines such as DrawnLinks returns,
 * and PathClear measures a finger's path against station centres. Nothing is kept between calls;
 * SegmentsCross and DistanceToSegment do the geometry underneath.
 */
#include "app/AutoplayMap.h"

#include <algorithm>
#include <cmath>

#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "stations/Station.h"

namespace octo {

namespace {

float CrossZ(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 r = b - a, s = d - c;
    const float denominator = CrossZ(r, s);
    if (std::fabs(denominator) < 1e-6f) return false; // parallel: side by side, never across
    // t and u are the fractions along ab and cd where their lines meet: (0,0)-(10,0) against
    // (5,-5)-(5,5) gives 50 / 100 = 0.5 for both. The first and last 2 percent of each segment do
    // not count.
    const float t = CrossZ(c - a, s) / denominator;
    const float u = CrossZ(c - a, r) / denominator;
    constexpr float kEnd = 0.02f;
    return t > kEnd && t < 1 - kEnd && u > kEnd && u < 1 - kEnd;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = ab.SqrLength();
    // length is squared, so the dot product over it is a fraction of ab. A segment of no length
    // gives the distance to a.
    const float t =
        length > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / length, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

int Crossings(const Polyline& p, const Polyline& q) {
    int n = 0;
    for (size_t i = 1; i < p.size(); ++i)
        for (size_t j = 1; j < q.size(); ++j)
            n += SegmentsCross(p[i - 1], p[i], q[j - 1], q[j]) ? 1 : 0;
    return n;
}

std::vector<Polyline> LinkShapes(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float k = std::min(std::fabs(d.x), std::fabs(d.y));
    // For a (0,0) and b (5,-2), k is 2 and the bend lies at (2,-2) or (3,0).
    const Vec2 diagonal{d.x < 0 ? -k : k, d.y < 0 ? -k : k};
    return {{a, b}, {a, a + diagonal, b}, {a, b - diagonal, b}};
}

std::vector<Polyline> DrawnLinks(const Line& line) {
    std::vector<Polyline> links;
    for (size_t i = 1; i < line.Stations().size(); ++i) {
        Polyline link;
        for (const Vec3& p : LinePositionsGenerator::GetPositions(
                 *line.Stations()[i - 1], *line.Stations()[i], line, ConnectionType::Normal))
            link.push_back(p.XY());
        links.push_back(std::move(link));
    }
    return links;
}

int CrossingsWith(Vec2 a, Vec2 b, const std::vector<Polyline>& links) {
    int most = 0;
    for (const Polyline& shape : LinkShapes(a, b)) {
        int n = 0;
        for (const Polyline& link : links)
            n += Crossings(shape, link);
        // The worst shape counts, not the sum over the shapes.
        most = std::max(most, n);
    }
    return most;
}

bool PathClear(const Polyline& path, const std::vector<Station*>& stations,
               const std::vector<const Station*>& allowed, float clearance) {
    for (const Station* s : stations) {
        if (std::find(allowed.begin(), allowed.end(), s) != allowed.end()) continue;
        const Vec2 centre = s->Position().XY();
        for (size_t i = 1; i < path.size(); ++i)
            if (DistanceToSegment(centre, path[i - 1], path[i]) < clearance) return false;
    }
    return true;
}

} // namespace octo
